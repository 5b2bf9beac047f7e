// The keyboard in the alarm dialog, key by key on the real widgets.
#include "control_p.h"
#include "dialogue.h"
#include "seams.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog as a French user sees it, whatever the machine's locale.
struct KeyboardFixture : testing::Test {
    UserLocale french{QLocale(QLocale::French, QLocale::France)};
    // Thursday 31 December 2026, 23:59.
    FixedClock now{EncodeDateTime(2026, 12, 31, 23, 59, 30)};
    CapturedMessages messages;
    Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
    QWidget* window = WidgetOf(*dialog);
    QWidget* dateEdit = WidgetOf(*dialog->dtp_date);
    QWidget* timeEdit = WidgetOf(*dialog->dtp_heure);

    KeyboardFixture() {
        dialog->FormShow(dialog);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~KeyboardFixture() override { FreeAndNil(dialog); }

    // Gives a control the focus as the Tab key would.
    void TabInto(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), control);
    }
    QDate Day() const { return static_cast<QDateTimeEdit*>(dateEdit)->date(); }
    QTime Time() const { return static_cast<QDateTimeEdit*>(timeEdit)->time(); }
};

} // namespace

TEST_F(KeyboardFixture, EachPickerIsOneTabStop) {
    TabInto(dateEdit);
    QTest::keyClick(dateEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), timeEdit);
    QTest::keyClick(timeEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*dialog->ed_libelle));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), timeEdit);
}

// The date opens on the day of the month; Up and Down on the weekday move by a day.
TEST_F(KeyboardFixture, UpAndDownMoveTheDateForward) {
    TabInto(dateEdit);
    QTest::keyClick(dateEdit, Qt::Key_Up);
    EXPECT_EQ(Day(), QDate(2026, 12, 31)); // the last day, held
    QTest::keyClick(dateEdit, Qt::Key_Down);
    EXPECT_EQ(Day(), QDate(2026, 12, 30));
    QTest::keyClick(dateEdit, Qt::Key_Left); // the weekday
    QTest::keyClick(dateEdit, Qt::Key_Up);
    QTest::keyClick(dateEdit, Qt::Key_Up);
    EXPECT_EQ(Day(), QDate(2027, 1, 1));
    QTest::keyClick(dateEdit, Qt::Key_Down);
    EXPECT_EQ(Day(), QDate(2026, 12, 31));
}

TEST_F(KeyboardFixture, DigitsAndLettersSetTheDate) {
    const struct {
        const char* keys; // typed after Tab, on the day of the month
        QDate day;
    } cases[] = {
        {"3", QDate(2026, 12, 3)}, // no day 30-something: on to the month
        {"15", QDate(2026, 12, 15)},
        {"152", QDate(2026, 2, 15)},      // day, then the month by its number
        {"3102", QDate(2026, 2, 28)},     // 31 February is the last of February
        {"01122027", QDate(2027, 12, 1)}, // day, month and year, each moving on
        {"01ju", QDate(2026, 6, 1)},      // June: the first month whose name begins so
        {"01a", QDate(2026, 4, 1)},       // April, in the locale's language
    };
    for (const auto& c : cases) {
        dialog->FormShow(dialog);
        WidgetOf(*dialog->ed_libelle)->setFocus();
        TabInto(dateEdit);
        QTest::keyClicks(dateEdit, c.keys);
        EXPECT_EQ(Day().toString(Qt::ISODate).toStdString(),
                  c.day.toString(Qt::ISODate).toStdString())
            << c.keys;
    }
    // July by as many letters as tell it from June, in the picker's language.
    dialog->FormShow(dialog);
    WidgetOf(*dialog->ed_libelle)->setFocus();
    TabInto(dateEdit);
    QTest::keyClicks(dateEdit, "01" + QLocale().monthName(7).left(4));
    EXPECT_EQ(Day(), QDate(2026, 7, 1));
    // Typed into the year as a whole, a section away from the month.
    TabInto(dateEdit);
    QTest::keyClick(dateEdit, Qt::Key_Right);
    QTest::keyClick(dateEdit, Qt::Key_Right);
    QTest::keyClicks(dateEdit, "2027");
    EXPECT_EQ(Day().year(), 2027);
}

// Hour and minute wrap, each on its own.
TEST_F(KeyboardFixture, TimeWrapsAroundMidnight) {
    TabInto(timeEdit);
    EXPECT_EQ(Time(), QTime(23, 59));
    QTest::keyClick(timeEdit, Qt::Key_Up);
    EXPECT_EQ(Time(), QTime(0, 59));
    QTest::keyClick(timeEdit, Qt::Key_Right);
    QTest::keyClick(timeEdit, Qt::Key_Up);
    EXPECT_EQ(Time(), QTime(0, 0));
    QTest::keyClick(timeEdit, Qt::Key_Down);
    EXPECT_EQ(Time(), QTime(0, 59));
    QTest::keyClick(timeEdit, Qt::Key_Left);
    QTest::keyClicks(timeEdit, "0715");
    EXPECT_EQ(Time(), QTime(7, 15));
}

// Return presses the button that has the focus, and nothing else.
TEST_F(KeyboardFixture, ReturnPressesTheFocusedButtonOnly) {
    for (QWidget* control : {dateEdit, timeEdit, WidgetOf(*dialog->ed_libelle)}) {
        TabInto(control);
        QTest::keyClick(control, Qt::Key_Return);
        QTest::keyClick(control, Qt::Key_Enter);
    }
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        messages.texts.clear();
        TabInto(WidgetOf(*dialog->bt_ok));
        QTest::keyClick(WidgetOf(*dialog->bt_ok), key); // 23:59 today: already past
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Alarme incorrecte !"});
    }
    TabInto(WidgetOf(*dialog->bt_annuler));
    QTest::keyClick(WidgetOf(*dialog->bt_annuler), Qt::Key_Return);
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
}

// A date typed as it is written, with any of the usual separators, stays in the date picker and
// gives the date typed, whatever month was shown before.
TEST_F(KeyboardFixture, TypedDatesAreTheDatesTyped) {
    const struct {
        QDate shown;
        const char* keys; // typed after Tab, on the day of the month
        QDate day;
    } cases[] = {
        {QDate(2026, 12, 31), "20 3 2027", QDate(2027, 3, 20)},
        {QDate(2026, 12, 31), "20/3/2027", QDate(2027, 3, 20)},
        {QDate(2026, 12, 31), "20.03.2027", QDate(2027, 3, 20)},
        {QDate(2026, 12, 31), "5-3-2027", QDate(2027, 3, 5)},
        {QDate(2026, 12, 31), "5 mars 2027", QDate(2027, 3, 5)},
        {QDate(2027, 2, 15), "30032027", QDate(2027, 3, 30)}, // no 30 February on the way
        {QDate(2027, 2, 15), "29/02/2028", QDate(2028, 2, 29)},
        {QDate(2027, 2, 15), "31/04/2027", QDate(2027, 4, 30)},  // fitted once all is typed
        {QDate(2026, 12, 31), "1/2/2027///", QDate(2027, 2, 1)}, // separators never leave
    };
    for (const auto& c : cases) {
        static_cast<QDateTimeEdit*>(dateEdit)->setDate(c.shown);
        WidgetOf(*dialog->ed_libelle)->setFocus();
        TabInto(dateEdit);
        QTest::keyClicks(dateEdit, c.keys);
        EXPECT_EQ(QApplication::focusWidget(), dateEdit) << c.keys;
        EXPECT_EQ(Day().toString(Qt::ISODate).toStdString(),
                  c.day.toString(Qt::ISODate).toStdString())
            << c.keys;
    }
    EXPECT_EQ(Time(), QTime(23, 59)); // nothing typed reached the time
    TabInto(timeEdit);
    QTest::keyClicks(timeEdit, "7:5:");
    EXPECT_EQ(QApplication::focusWidget(), timeEdit);
    QTest::keyClick(timeEdit, Qt::Key_Tab);
    EXPECT_EQ(Time(), QTime(7, 5));
}

// Up and Down on the weekday cross from Sunday to Monday and back.
TEST_F(KeyboardFixture, WeekdayCrossesWeeks) {
    static_cast<QDateTimeEdit*>(dateEdit)->setDate(QDate(2027, 1, 3)); // a Sunday
    TabInto(dateEdit);
    QTest::keyClick(dateEdit, Qt::Key_Left);
    QTest::keyClick(dateEdit, Qt::Key_Up);
    EXPECT_EQ(Day(), QDate(2027, 1, 4));
    QTest::keyClick(dateEdit, Qt::Key_Down);
    QTest::keyClick(dateEdit, Qt::Key_Down);
    EXPECT_EQ(Day(), QDate(2027, 1, 2));
}

// Alt+Down and F4 open the date's calendar.
TEST_F(KeyboardFixture, KeysOpenTheCalendar) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}}) {
        TabInto(dateEdit);
        QTest::keyClick(dateEdit, key, modifiers);
        auto* calendar = dateEdit->findChild<QCalendarWidget*>();
        ASSERT_TRUE(calendar && calendar->isVisible()) << key;
        calendar->window()->hide();
    }
}

// The keypad's Enter presses a focused button as Return does.
TEST_F(KeyboardFixture, KeypadEnterPressesTheButton) {
    TabInto(WidgetOf(*dialog->bt_ok));
    QTest::keyClick(WidgetOf(*dialog->bt_ok), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Alarme incorrecte !"});
    TabInto(WidgetOf(*dialog->bt_annuler));
    QTest::keyClick(WidgetOf(*dialog->bt_annuler), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
}

// Each opening starts on the date, with the date and time the dialog proposes, whatever had the
// focus when it last closed (Ok, "annuler").
TEST_F(KeyboardFixture, EachOpeningStartsOnTheDate) {
    QWidget main; // active between the openings, as the main window is
    main.show();
    window->hide();
    for (QWidget* last :
         {WidgetOf(*dialog->bt_ok), WidgetOf(*dialog->bt_annuler), WidgetOf(*dialog->bt_ok)}) {
        ModalUser user([&](TForm&) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            EXPECT_EQ(QApplication::focusWidget(), dateEdit);
            EXPECT_EQ(static_cast<QDateTimeEdit*>(dateEdit)->currentSection(),
                      QDateTimeEdit::DaySection);
            EXPECT_EQ(Day(), QDate(2026, 12, 31));
            EXPECT_EQ(Time(), QTime(23, 59));
            TabInto(timeEdit);
            QTest::keyClicks(timeEdit, "07"); // left half typed
            TabInto(last);
            dialog->ModalResult(mrCancel);
            window->hide();
        });
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        dialog->ShowModal();
    }
}

// Focus starts on the first number a user of the language writes, and digits and separators
// fill the sections in the order of the language's date.
TEST(KeyboardLanguages, TypedDatesFollowTheLanguage) {
    FixedClock now{EncodeDateTime(2026, 12, 31, 23, 59, 30)};
    const struct {
        QLocale locale;
        TDTDateFormat format;
        QDateTimeEdit::Section first;
        const char* keys;
    } cases[] = {
        {QLocale(QLocale::French, QLocale::France), dfLong, QDateTimeEdit::DaySection,
         "20/03/2027"},
        {QLocale(QLocale::French, QLocale::France), dfLong, QDateTimeEdit::DaySection,
         "20 mars 2027"},
        {QLocale(QLocale::German, QLocale::Germany), dfLong, QDateTimeEdit::DaySection,
         "20.3.2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), dfLong, QDateTimeEdit::MonthSection,
         "3/20/2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), dfLong, QDateTimeEdit::MonthSection,
         "03202027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), dfLong, QDateTimeEdit::MonthSection,
         "march 20, 2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), dfShort, QDateTimeEdit::MonthSection,
         "3/20/27"}, // a year of two digits, in the century shown
        {QLocale(QLocale::Japanese, QLocale::Japan), dfLong, QDateTimeEdit::YearSection,
         "2027/3/20"},
        {QLocale(QLocale::Japanese, QLocale::Japan), dfLong, QDateTimeEdit::YearSection,
         "20270320//"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), dfShort, QDateTimeEdit::YearSection,
         "2027-03-20"},
    };
    for (const auto& c : cases) {
        const UserLocale language(c.locale);
        Tfm_dialogue* dialog = CreateForm<Tfm_dialogue>(nullptr);
        dialog->dtp_date->Settings({dtkDate, c.format, dmComboBox});
        auto* dateEdit = WidgetOf<QDateTimeEdit>(*dialog->dtp_date);
        QWidget* window = WidgetOf(*dialog);
        dialog->FormShow(dialog);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        dateEdit->setFocus(Qt::TabFocusReason);
        const std::string what = c.locale.name().toStdString() + " " +
                                 dateEdit->displayFormat().toStdString() + " " + c.keys;
        EXPECT_EQ(dateEdit->currentSection(), c.first) << what;
        QTest::keyClicks(dateEdit, c.keys);
        EXPECT_EQ(QApplication::focusWidget(), dateEdit) << what;
        EXPECT_EQ(dateEdit->date().toString(Qt::ISODate).toStdString(), "2027-03-20") << what;
        FreeAndNil(dialog);
    }
}
