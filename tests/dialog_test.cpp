#include "control_p.h"
#include "dialogue.h"
#include "seams.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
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

// The dialog as its user finds it, on the real widgets: a window of 351 × 121 that keeps its size,
// under its title; each control whole inside it and clear of the others (a label as wide as its
// text in the toolkit's font); each label before its field on the field's row, or above it; the
// buttons below the fields; Tab through the fields and the buttons in reading order, and round.
TEST_F(DialogFixture, ShowsEachControlWholeAndInReadingOrder) {
    QWidget* window = WidgetOf(*dialog);
    EXPECT_EQ(window->windowTitle().toStdString(), "Programmation de l'alarme");
    EXPECT_EQ(window->size(), QSize(351, 121));
    EXPECT_EQ(window->minimumSize(), QSize(351, 121));
    EXPECT_EQ(window->maximumSize(), QSize(351, 121));

    const auto shown = [](TControl* control) {
        QWidget* w = WidgetOf(*control);
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text().toStdString();
        if (auto* button = qobject_cast<QPushButton*>(w))
            return button->text().toStdString();
        return std::string();
    };
    EXPECT_EQ(shown(dialog->lbl_date), "Date : ");
    EXPECT_EQ(shown(dialog->lbl_heure), "Heure : ");
    EXPECT_EQ(shown(dialog->lbl_libelle), "Libellé");
    EXPECT_EQ(shown(dialog->bt_ok), "Ok");
    EXPECT_EQ(shown(dialog->bt_annuler), "annuler");

    const auto box = [](TControl* control) { return WidgetOf(*control)->geometry(); };
    TControl* const controls[] = {dialog->lbl_date,  dialog->dtp_date,    dialog->lbl_heure,
                                  dialog->dtp_heure, dialog->lbl_libelle, dialog->ed_libelle,
                                  dialog->bt_ok,     dialog->bt_annuler};
    for (TControl* a : controls) {
        EXPECT_TRUE(QRect(0, 0, 351, 121).contains(box(a))) << a->Name();
        for (TControl* b : controls)
            EXPECT_TRUE(a == b || !box(a).intersects(box(b))) << a->Name() << " over " << b->Name();
    }
    const auto before = [&](TControl* label, TControl* field) {
        const QRect l = box(label), f = box(field);
        const bool onItsRow =
            l.right() < f.left() && l.top() <= f.bottom() && f.top() <= l.bottom();
        const bool above = l.bottom() < f.top() && l.left() <= f.right() && f.left() <= l.right();
        return onItsRow || above;
    };
    EXPECT_TRUE(before(dialog->lbl_date, dialog->dtp_date));
    EXPECT_TRUE(before(dialog->lbl_heure, dialog->dtp_heure));
    EXPECT_TRUE(before(dialog->lbl_libelle, dialog->ed_libelle));
    for (TControl* field :
         std::initializer_list<TControl*>{dialog->dtp_date, dialog->dtp_heure, dialog->ed_libelle})
        for (TControl* button : std::initializer_list<TControl*>{dialog->bt_ok, dialog->bt_annuler})
            EXPECT_GT(box(button).top(), box(field).bottom()) << button->Name();

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    WidgetOf(*dialog->dtp_date)->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> reached;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached,
              (std::vector<QWidget*>{WidgetOf(*dialog->dtp_heure), WidgetOf(*dialog->ed_libelle),
                                     WidgetOf(*dialog->bt_ok), WidgetOf(*dialog->bt_annuler),
                                     WidgetOf(*dialog->dtp_date)}));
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
