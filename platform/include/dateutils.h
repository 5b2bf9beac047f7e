// Dates and times as days since 30 December 1899, with the time of day as the fraction.
#pragma once

#include <functional>
#include <string>

using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;

// The current local date and time, read from the clock source.
TDateTime Now();

// Replaces the clock source that Now reads (tests give a fixed or stepped time); an empty
// function restores the computer's own clock. Returns the source it replaced.
using TClockSource = std::function<TDateTime()>;
TClockSource SetClockSource(TClockSource source);

// Decoding first rounds to the whole millisecond, so 10:08:30 never reads as 10:08:29.999.
int YearOf(TDateTime t);
int MonthOf(TDateTime t);
int DayOf(TDateTime t);
int HourOf(TDateTime t);
int MinuteOf(TDateTime t);
int SecondOf(TDateTime t);
int MilliSecondOf(TDateTime t);

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Before 30 December 1899 the days count down and the time of day is still added to the day:
// its fraction then stands with a minus sign.
inline TDateTime EncodeDateTime(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    const TDateTime date = EncodeDate(y, mo, d);
    return date < 0 ? date - EncodeTime(h, mi, s, ms) : date + EncodeTime(h, mi, s, ms);
}

// The whole days of a moment: that day at 00:00.
TDateTime DateOf(TDateTime t);
// The time of day of a moment, with date part 0.
TDateTime TimeOf(TDateTime t);

// The day of a moment in the user's language and long form, as the date picker shows it
// ("mardi 5 mars 2002" in French).
std::string FormatLongDate(TDateTime t);

// 0 when A and B are less than a millisecond apart, otherwise -1 if A is earlier, 1 if later.
int CompareDateTime(TDateTime a, TDateTime b);
