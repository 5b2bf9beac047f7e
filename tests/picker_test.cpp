#include "control_p.h"
#include "dialogue.h"
#include "seams.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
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

namespace {

// Clicks a picker's text on character `index`: on its left half, or on its right half. A click
// beside the edge of a section is still on it.
void ClickCharacter(QDateTimeEdit* edit, int index, bool rightHalf) {
    QLineEdit* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const int y = line->height() / 2;
    // The cursor goes before a character clicked on its left half, after it on its right half.
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, y)) <= index)
        ++x;
    ASSERT_LT(x, line->width()) << "no character " << index << " in " << line->text().toStdString();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(rightHalf ? x : x - 1, y));
}

} // namespace

// A click on a section of a picker selects it, as the desktop's own date and time fields do:
// the digits typed next replace it, whether the picker had the focus before or not.
TEST(PickerMouse, AClickedSectionTakesTheDigitsTyped) {
    UserLocale french{QLocale(QLocale::French, QLocale::France)};
    FixedClock now(EncodeDateTime(2002, 3, 5, 10, 15, 0));
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    QWidget* window = WidgetOf(*dialog);
    auto* dateEdit = WidgetOf<QDateTimeEdit>(*dialog->dtp_date);
    auto* timeEdit = WidgetOf<QDateTimeEdit>(*dialog->dtp_heure);
    dialog->FormShow(dialog);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        QDateTimeEdit* edit;
        const char* section; // the text clicked, as the picker shows it
        bool lastHalf; // on the right half of its last character, or the left half of its first
        const char* keys;
        TDateTime value; // the picker's value after
    } cases[] = {
        {timeEdit, "10", false, "23", EncodeTime(23, 15, 0, 0)},
        {timeEdit, "15", true, "05", EncodeTime(23, 5, 0, 0)},        // "23:15"
        {dateEdit, "5", false, "20 3 2030", EncodeDate(2030, 3, 20)}, // "mardi 5 mars 2002"
        {dateEdit, "mars", true, "4", EncodeDate(2030, 4, 20)},       // a month by its number
        {dateEdit, "2030", false, "2031", EncodeDate(2031, 4, 20)},   // "samedi 20 avril 2030"
        {dateEdit, "20", true, "5", EncodeDate(2031, 4, 5)},          // "dimanche 20 avril 2031"
        {dateEdit, "5", true, "12 3", EncodeDate(2031, 3, 12)},       // "samedi 5 avril 2031"
        // The weekday takes no digits: they go to the day of the month.
        {dateEdit, "mercredi", false, "5 3 2002", EncodeDate(2002, 3, 5)},
        {dateEdit, "mardi", true, "7", EncodeDate(2002, 3, 7)},
    };
    for (const auto& c : cases) {
        // Each click from another field, as a user's coming from the label.
        WidgetOf(*dialog->ed_libelle)->setFocus(Qt::TabFocusReason);
        const QString shown = c.edit->text();
        const QString section = QString::fromUtf8(c.section);
        // The section as a whole word of the text: "5" is not the 5 of "2025".
        const QRegularExpression word("\\b" + section + "\\b");
        const auto start = shown.indexOf(word);
        ASSERT_GE(start, 0) << c.section << " in " << shown.toStdString();
        ClickCharacter(c.edit, static_cast<int>(start + (c.lastHalf ? section.size() - 1 : 0)),
                       c.lastHalf);
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        QTest::keyClicks(QApplication::focusWidget(), c.keys);
        const TDateTimePicker& picker = c.edit == dateEdit ? *dialog->dtp_date : *dialog->dtp_heure;
        const TDateTime value = c.edit == dateEdit ? DateOf(picker.DateTime()) : picker.Time();
        EXPECT_DOUBLE_EQ(value, c.value)
            << "clicked on " << c.section << " in " << shown.toStdString() << ", typed " << c.keys
            << ": " << c.edit->text().toStdString();
    }
    FreeAndNil(dialog);
}

// The date's calendar in the style's own colours: its month arrows drawn by the style (not the
// toolkit's green balls), its weekends in the same colour as the other days.
TEST(PickerCalendar, WearsTheStylesColours) {
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    dialog->dtp_date->DateTime(EncodeDate(2002, 3, 5));
    QCalendarWidget* calendar = WidgetOf<QDateTimeEdit>(*dialog->dtp_date)->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->resize(calendar->sizeHint());
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        auto* button = calendar->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        const QImage shot = button->grab().toImage();
        int green = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                green += c.hsvHue() >= 75 && c.hsvHue() <= 165 && c.hsvSaturation() > 80 &&
                         c.value() > 60;
            }
        EXPECT_EQ(green, 0) << name << " in " << QApplication::style()->name().toStdString();
    }
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    const QAbstractItemModel* model = days->model();
    const std::string text = calendar->palette().color(QPalette::Text).name().toStdString();
    // The names of the days, and a week wholly inside the month shown.
    for (const int row : {0, 3})
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (!model->data(cell, Qt::DisplayRole).isValid())
                continue; // the week numbers' corner
            EXPECT_EQ(
                model->data(cell, Qt::ForegroundRole).value<QBrush>().color().name().toStdString(),
                text)
                << model->data(cell, Qt::DisplayRole).toString().toStdString();
        }
    FreeAndNil(dialog);
}
