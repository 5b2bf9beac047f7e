/*
 * Checks the date-typing functions from tables of cases: what fields a format string holds, what a
 * number typed into one of them does to the date shown, and which days can be reached at all. The
 * calls share no state: the day typed earlier goes in as an argument and comes back in the result,
 * so a sequence of keystrokes is tested one step at a time.
 */
#include "typed_date.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The fields of the formats the users' languages give, quoted text skipped.
TEST(TypedDate, FieldsOfAFormat) {
    using enum TDatePart;
    // Letter case matters: MM is a month but mm is Other, and AP counts as one field. A format
    // with no year still gives 2 year digits. An unclosed quote runs to the end, so its d is no
    // Day.
    const struct {
        std::string format;
        std::vector<TDatePart> parts;
        int yearDigits;
    } cases[] = {
        {"dd/MM/yyyy", {Day, Month, Year}, 4},
        {"M/d/yy", {Month, Day, Year}, 2},
        {"dddd d MMMM yyyy", {Weekday, Day, Month, Year}, 4},
        {"dddd, MMMM d, yyyy", {Weekday, Month, Day, Year}, 4},
        {"yyyy年M月d日dddd", {Year, Month, Day, Weekday}, 4},
        {"d 'de' MMMM 'de' yyyy", {Day, Month, Year}, 4},
        {"HH:mm", {Other, Other}, 2},
        {"h:mm AP", {Other, Other, Other}, 2},
        {"'unclosed d", {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DateFormatParts(c.format), c.parts);
        EXPECT_EQ(YearDigits(c.format), c.yearDigits);
    }
}

// Digits typed into a field, from a date shown: what they set, the day kept whole, and when
// typing moves on. A value no field holds changes nothing.
TEST(TypedDate, DigitsTypedIntoAField) {
    using enum TDatePart;
    // February, so that typed days 29 to 31 have to be shortened.
    const TCivilDate shown{2002, 2, 5};
    const struct {
        const char* what;
        TDatePart part;
        // The value is the whole number typed so far, and digitsTyped tells 0 from 00: the first
        // waits for another digit, the second moves on. A typedDay of 0 means none is remembered.
        int value, digitsTyped, yearDigits, typedDay;
        TCivilDate shownDate;
        std::optional<TCivilDate> date;
        // The day as typed, not as fitted: 31 in February shows the 28th but stays 31, so month 3
        // typed next gives 31 March.
        int typedDayAfter;
        bool moveOn;
    } cases[] = {
        {"a first day digit that may go on", Day, 3, 1, 4, 0, shown, TCivilDate{2002, 2, 3}, 3,
         false},
        {"a day digit no second can follow", Day, 4, 1, 4, 0, shown, TCivilDate{2002, 2, 4}, 4,
         true},
        {"a day past February's end, fitted", Day, 31, 2, 4, 0, shown, TCivilDate{2002, 2, 28}, 31,
         true},
        {"day 0 is refused", Day, 0, 1, 4, 0, shown, std::nullopt, 0, false},
        {"day 00 is refused, and moves on", Day, 0, 2, 4, 7, shown, std::nullopt, 7, true},
        {"the day typed earlier goes into the month", Month, 3, 1, 4, 31, shown,
         TCivilDate{2002, 3, 31}, 31, true},
        {"month 1 may become 10 to 12", Month, 1, 1, 4, 0, shown, TCivilDate{2002, 1, 5}, 0, false},
        {"month 13 is refused", Month, 13, 2, 4, 0, shown, std::nullopt, 0, true},
        {"month 0 is refused", Month, 0, 1, 4, 0, shown, std::nullopt, 0, false},
        {"a year not yet whole changes nothing", Year, 20, 2, 4, 0, shown, std::nullopt, 0, false},
        {"a whole year", Year, 2028, 4, 4, 29, shown, TCivilDate{2028, 2, 29}, 29, true},
        {"the 29th in a year with no 29 February", Year, 2027, 4, 4, 29, shown,
         TCivilDate{2027, 2, 28}, 29, true},
        {"a year before the first offered", Year, 1776, 4, 4, 0, shown, TCivilDate{1900, 2, 5}, 0,
         true},
        {"two digits, in the century shown", Year, 27, 2, 2, 0, TCivilDate{1999, 6, 1},
         TCivilDate{1927, 6, 1}, 0, true},
        {"a year's first of two digits", Year, 2, 1, 2, 0, shown, std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TTypedDigit typed =
            TypeDateDigit(c.part, c.value, c.digitsTyped, c.yearDigits, c.typedDay, c.shownDate);
        // No date means the shown one stands, yet MoveOn can still be true, as for month 13.
        EXPECT_EQ(typed.Date, c.date);
        EXPECT_EQ(typed.TypedDay, c.typedDayAfter);
        EXPECT_EQ(typed.MoveOn, c.moveOn);
    }
}

// The days offered run from 1 January 1900 to 31 December 9999; a day beyond is held at the end.
TEST(TypedDate, DaysOffered) {
    EXPECT_EQ(KeptInPicker({1899, 12, 31}), (TCivilDate{1900, 1, 1}));
    EXPECT_EQ(KeptInPicker({1900, 1, 1}), (TCivilDate{1900, 1, 1}));
    EXPECT_EQ(KeptInPicker({2002, 3, 5}), (TCivilDate{2002, 3, 5}));
    EXPECT_EQ(KeptInPicker({10000, 1, 1}), (TCivilDate{9999, 12, 31}));
    EXPECT_EQ(DayInMonth(2024, 2, 30), (TCivilDate{2024, 2, 29}));
    // Here the whole date is held at the first day, whereas typing the year 1776 keeps 5 February
    // and changes only the year.
    EXPECT_EQ(DayInMonth(1899, 12, 31), (TCivilDate{1900, 1, 1}));
}
