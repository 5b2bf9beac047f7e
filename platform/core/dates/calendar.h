// The calendar's arithmetic under the moments of dateutils.h, in the language's own types: the
// proleptic Gregorian calendar, with no year 0 (the year before 1 is -1), over every year an int
// holds.
#pragma once

#include "dateutils.h"

#include <compare>
#include <cstdint>
#include <optional>

// What EncodeDate gives for a day that is not in the calendar (30 February, month 13, year 0):
// a moment far past every real one, whose date decodes as year, month and day 0.
inline constexpr TDateTime kNoDate = 9223372036852360789.0;

struct TCivilDate {
    int Year = 0, Month = 0, Day = 0;                    // all 0: no day of the calendar
    auto operator<=>(const TCivilDate&) const = default; // in the calendar's order
};

// Days since 30 December 1899 of a day, if the calendar has it.
std::optional<std::int64_t> DaysFromCivil(int year, int month, int day);
// The day that many days from 30 December 1899; all 0 past the calendar's ends.
TCivilDate CivilFromDays(std::int64_t days);
// 0 for a month the calendar does not have.
int DaysInMonth(int year, int month);

// A moment split into its whole days and the milliseconds of its day, the time rounded first;
// a moment too far for the calendar gives days past its ends.
struct TSplitMoment {
    std::int64_t Days;
    std::int64_t MSecs;
};
TSplitMoment SplitMoment(TDateTime t);

// The local clock's offset from UTC, in seconds, at a moment given as seconds since 1970 UTC:
// the zone read afresh (from TZ, or the computer's own).
std::int64_t LocalOffset(std::int64_t utcSeconds);
// The local moment of milliseconds since 1970 UTC, at an offset from UTC.
TDateTime LocalMoment(std::int64_t utcMs, std::int64_t offsetSeconds);
