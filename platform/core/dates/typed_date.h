// The rules of a date typed into a date picker, field by field, whatever toolkit shows it: the
// fields of its display format, what each may hold, and the days it offers.
#pragma once

#include "calendar.h"

#include <optional>
#include <string_view>
#include <vector>

// The days a date picker offers.
inline constexpr TCivilDate kFirstPickerDay{1900, 1, 1};
inline constexpr TCivilDate kLastPickerDay{9999, 12, 31};
// A day held to those the picker offers.
TCivilDate KeptInPicker(TCivilDate day);

// What each field of a display format shows, in order (the format's letters as Qt writes them:
// "dddd d MMMM yyyy", "M/d/yy", "HH:mm"; text between quotes is no field). The weekday and the
// day of the month are both written with d.
enum class TDatePart { Other, Weekday, Day, Month, Year };
std::vector<TDatePart> DateFormatParts(std::string_view format);
// The digits a typed year takes: four, or two where the format shows two ("yy").
int YearDigits(std::string_view format);

// A day of a month and year, fitted to the month's length (a 31 typed into February gives its
// last day) and kept in the picker.
TCivilDate DayInMonth(int year, int month, int day);

// One digit typed into the day, the month or the year. `value` is the field's number with that
// digit, written in `digitsTyped` digits; `typedDay` is the day typed so far (0 if none), kept
// whole until the month and year are typed, and only then fitted to the month's length. A value
// the field cannot hold (month 13, day 0, a year not yet whole) leaves the date shown as it is,
// never turned into another day. Once no further digit could fit, typing moves on to the next
// field.
struct TTypedDigit {
    std::optional<TCivilDate> Date; // the date to show, when the digit changes it
    int TypedDay;
    bool MoveOn;
};
TTypedDigit TypeDateDigit(TDatePart part, int value, int digitsTyped, int yearDigits, int typedDay,
                          TCivilDate shown);
