/*
 * Converts between Qt's dates and times and TDateTime, a count of days from 30 December 1899 whose
 * fraction is the time of day. The year-to-second readers share decode, which rounds to the
 * millisecond, so they agree with each other; DateOf and TimeOf cut without rounding. Now asks the
 * installed clock source first, and the system only when there is none.
 */
#include "dateutils.h"

#include "internal/qt_support_p.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();

TClockSource& clockSource() {
    static TClockSource source;
    return source;
}

// A moment split into whole days and milliseconds of the day, the time rounded first.
struct Decoded {
    QDate date;
    qint64 msecs;
};

// The fraction counts forward from midnight even before day 0: -1.25 is 29 December 1899 at 06:00.
Decoded decode(TDateTime t) {
    double days = std::trunc(t);
    auto msecs = static_cast<qint64>(std::llround(std::fabs(t - days) * MSecsPerDay));
    // Rounding can fill the day: 1.999999999999 gives 86400000 ms, which becomes 0 ms of day 2.
    if (msecs >= static_cast<qint64>(MSecsPerDay)) {
        msecs -= static_cast<qint64>(MSecsPerDay);
        days += t < 0 ? -1 : 1;
    }
    return {QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(days)), msecs};
}

} // namespace

QDate toQDate(TDateTime t) {
    return decode(t).date;
}
QTime toQTime(TDateTime t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(decode(t).msecs));
}
TDateTime fromQDate(QDate d) {
    return static_cast<double>(d.toJulianDay() - kEpochJulianDay);
}
TDateTime fromQTime(QTime t) {
    return t.msecsSinceStartOfDay() / MSecsPerDay;
}

TDateTime Now() {
    if (clockSource())
        return clockSource()();
    const QDateTime local = QDateTime::currentDateTime();
    const TDateTime days = fromQDate(local.date());
    const TDateTime fraction = fromQTime(local.time());
    // Before day 0 the time is subtracted, to match how decode reads it.
    return days >= 0 ? days + fraction : days - fraction;
}

TClockSource SetClockSource(TClockSource source) {
    // The previous source goes back to the caller, who can reinstall it; an empty one restores the
    // system clock.
    std::swap(clockSource(), source);
    return source;
}

int YearOf(TDateTime t) {
    return decode(t).date.year();
}
int MonthOf(TDateTime t) {
    return decode(t).date.month();
}
int DayOf(TDateTime t) {
    return decode(t).date.day();
}
int HourOf(TDateTime t) {
    return static_cast<int>(decode(t).msecs / 3600000);
}
int MinuteOf(TDateTime t) {
    return static_cast<int>(decode(t).msecs / 60000 % 60);
}
int SecondOf(TDateTime t) {
    return static_cast<int>(decode(t).msecs / 1000 % 60);
}
TDateTime EncodeDate(int year, int month, int day) {
    return fromQDate(QDate(year, month, day));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    // 10:30 is 37800000 ms, or 0.4375 of a day. Ranges are not checked.
    return (((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
}

TDateTime DateOf(TDateTime t) {
    return std::trunc(t);
}
TDateTime TimeOf(TDateTime t) {
    return std::fabs(t - std::trunc(t));
}

int CompareDateTime(TDateTime a, TDateTime b) {
    // The tolerance of one millisecond absorbs the rounding errors of day fractions.
    if (std::fabs(a - b) < 1 / MSecsPerDay)
        return 0;
    return a < b ? -1 : 1;
}
