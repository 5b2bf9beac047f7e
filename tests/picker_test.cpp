/*
 * Drives the alarm dialog through its Qt editors and checks what the toolkit side reports: the
 * modal result, the message and the picker's DateTime. The first test pins the clock and scripts a
 * user for ShowModal; the second changes the settings of a live picker. Each creates its own
 * dialog and frees it.
 */
#include "control_p.h"
#include "dialogue.h"
#include "seams.h"

#include <QDateTimeEdit>
#include <gtest/gtest.h>

// The alarm dialog at the edges of what its pickers accept, edited through the widgets as a
// user would.
TEST(PickerLimits, EdgesOfTheCalendarAndOfTheDay) {
    FixedClock now(EncodeDateTime(2027, 6, 15, 12, 0, 0));
    CapturedMessages messages;
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    auto* dateEdit = WidgetOf<QDateTimeEdit>(*dialog->dtp_date);
    auto* timeEdit = WidgetOf<QDateTimeEdit>(*dialog->dtp_heure);
    const struct {
        QDate day;
        QTime time;
        int result;
        // Compared for mrOk rows alone, so the 0 of the refused rows is never read.
        TDateTime moment;
    } cases[] = {
        {QDate(1900, 1, 1), QTime(0, 0), mrNone, 0},
        {QDate(1899, 12, 31), QTime(0, 0), mrNone, 0}, // held at the earliest day
        {QDate(2028, 2, 29), QTime(23, 59), mrOk, EncodeDateTime(2028, 2, 29, 23, 59, 0)},
        {QDate(2027, 6, 15), QTime(23, 59), mrOk, EncodeDateTime(2027, 6, 15, 23, 59, 0)},
        {QDate(9999, 12, 31), QTime(23, 59), mrOk, EncodeDateTime(9999, 12, 31, 23, 59, 0)},
    };
    for (const auto& c : cases) {
        // The record outlives a row: uncleared, the second refused row would find two messages.
        messages.texts.clear();
        ModalUser user([&](TForm&) {
            dateEdit->setDate(c.day);
            timeEdit->setTime(c.time);
            dialog->bt_ok->Click();
        });
        dialog->ShowModal();
        EXPECT_EQ(dialog->ModalResult(), c.result) << c.day.toString().toStdString();
        if (c.result == mrOk) {
            // The time set in the other picker is expected here too: 29 February 2028 together
            // with 23:59.
            EXPECT_DOUBLE_EQ(dialog->dtp_date->DateTime(), c.moment);
        } else {
            EXPECT_EQ(messages.texts, std::vector<std::string>{"Alarme incorrecte !"});
        }
    }
    FreeAndNil(dialog);
}

// Settings show as soon as they are set, and the value is shown anew in their form.
TEST(PickerSettings, ShowWhenSet) {
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    TDateTimePicker& picker = *dialog->dtp_heure;
    auto* edit = WidgetOf<QDateTimeEdit>(picker);
    EXPECT_EQ(picker.Settings(), (TPickerSettings{dtkTime, dfShort, dmUpDown, "HH:mm"}));
    EXPECT_EQ(edit->displayFormat(), "HH:mm");
    EXPECT_TRUE(edit->wrapping());
    // HH:mm hides the day, yet the picker has to keep it: 15 June reappears once the format shows
    // dates.
    picker.DateTime(EncodeDateTime(2027, 6, 15, 9, 5, 0));
    picker.Settings({dtkDate, dfShort, dmComboBox, "dd/MM/yyyy"});
    EXPECT_EQ(edit->displayFormat(), "dd/MM/yyyy");
    EXPECT_EQ(edit->text(), "15/06/2027");
    EXPECT_TRUE(edit->calendarPopup());
    EXPECT_FALSE(edit->wrapping());
    FreeAndNil(dialog);
}
