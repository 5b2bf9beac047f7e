#include "dialogue.h"
#include "seams.h"

#include <gtest/gtest.h>

namespace {

struct DialogFixture : testing::Test {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 15, 30)};
    CapturedMessages messages;
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    ~DialogFixture() override { FreeAndNil(dialog); }

    // Shows the dialog; the user picks a date and a time and presses Ok once.
    int Confirm(TDateTime day, int hour, int minute) {
        ModalUser user([&](TForm&) {
            dialog->dtp_date->DateTime(day);
            dialog->dtp_heure->DateTime(EncodeTime(hour, minute, 0, 0));
            dialog->bt_ok->Click();
        });
        dialog->ShowModal();
        return dialog->ModalResult();
    }
};

} // namespace

TEST_F(DialogFixture, IsLaidOutAsDescribed) {
    EXPECT_EQ(dialog->Caption(), "Programmation de l'alarme");
    EXPECT_EQ(dialog->ClientWidth(), 351);
    EXPECT_EQ(dialog->ClientHeight(), 121);
    EXPECT_EQ(dialog->bt_ok->Caption(), "Ok");
    EXPECT_EQ(dialog->bt_annuler->Caption(), "annuler");
    EXPECT_EQ(dialog->lbl_date->Caption(), "Date : ");
    EXPECT_EQ(dialog->lbl_heure->Caption(), "Heure : ");
    EXPECT_EQ(dialog->lbl_libelle->Caption(), "Libellé");
    EXPECT_EQ(dialog->ed_libelle->Left(), 8);
    EXPECT_EQ(dialog->ed_libelle->Width(), 337);
}

TEST_F(DialogFixture, ProposesTodayAndTheCurrentMinute) {
    dialog->FormShow(dialog);
    EXPECT_EQ(dialog->dtp_date->DateTime(), EncodeDate(2002, 3, 5));
    EXPECT_DOUBLE_EQ(dialog->dtp_heure->DateTime(), EncodeTime(10, 15, 0, 0));
}

TEST_F(DialogFixture, RefusesAMomentAlreadyPast) {
    const TDateTime today = EncodeDate(2002, 3, 5);
    const struct {
        TDateTime day;
        int hour, minute, result;
        std::size_t messages;
    } cases[] = {
        {today, 10, 15, mrNone, 1},     // 10:15:00, half a minute ago
        {today, 10, 16, mrOk, 0},       // ahead
        {today + 1, 0, 0, mrOk, 0},     // any time of a later day
        {today - 1, 23, 59, mrNone, 1}, // any time of an earlier day
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_EQ(Confirm(c.day, c.hour, c.minute), c.result) << c.hour << ":" << c.minute;
        EXPECT_EQ(messages.texts.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(messages.texts[0], "Alarme incorrecte !");
        }
    }
    Confirm(today, 10, 16);
    EXPECT_DOUBLE_EQ(dialog->dtp_date->DateTime(), EncodeDateTime(2002, 3, 5, 10, 16, 0));
}

// Less than a millisecond before now counts as now.
TEST_F(DialogFixture, AcceptsAMomentWithinAMillisecond) {
    now.Set(EncodeDateTime(2002, 3, 5, 10, 16, 0) + 0.5 / MSecsPerDay);
    EXPECT_EQ(Confirm(EncodeDate(2002, 3, 5), 10, 16), mrOk);
    now.Set(EncodeDateTime(2002, 3, 5, 10, 16, 0) + 1.5 / MSecsPerDay);
    EXPECT_EQ(Confirm(EncodeDate(2002, 3, 5), 10, 16), mrNone);
}

TEST_F(DialogFixture, KeepsTheLabelFromOneShowingToTheNext) {
    dialog->FormShow(dialog);
    dialog->ed_libelle->Text("Réunion");
    dialog->bt_annuler->Click();
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    dialog->FormShow(dialog);
    EXPECT_EQ(dialog->ed_libelle->Text(), "Réunion");
}

TEST_F(DialogFixture, TimeReplacesOnlyTheTimeOfDay) {
    dialog->dtp_date->DateTime(EncodeDateTime(2030, 6, 1, 8, 0, 0));
    dialog->dtp_date->Time(EncodeTime(23, 59, 0, 0));
    EXPECT_DOUBLE_EQ(dialog->dtp_date->DateTime(), EncodeDateTime(2030, 6, 1, 23, 59, 0));
    dialog->dtp_date->DateTime(TDateTimePicker::MaxDate() + 5);
    EXPECT_EQ(YearOf(dialog->dtp_date->DateTime()), 9999); // held within the picker's range
}
