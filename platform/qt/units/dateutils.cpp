#include "dateutils.h"

#include "dateutils_p.h"

#include "qt_support_p.h"
#include "seam_p.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();

TSeam<TClockSource> clockSource;

// A moment split into whole days and milliseconds of the day, the time rounded first.
struct Decoded {
    QDate date;
    qint64 msecs;
};

Decoded decode(TDateTime t) {
    double days = std::trunc(t);
    auto msecs = static_cast<qint64>(std::llround(std::fabs(t - days) * MSecsPerDay));
    if (msecs >= static_cast<qint64>(MSecsPerDay)) {
        msecs -= static_cast<qint64>(MSecsPerDay);
        days += t < 0 ? -1 : 1;
    }
    return {QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(days)), msecs};
}

// The computer's local time. The offset from UTC is read from the zone once a minute, at the
// first reading of each minute: a zone file is not read every second, daylight-saving changes
// (which fall on whole minutes) are exact, and a new zone is taken within a minute.
TDateTime localNow() {
    static std::time_t minute = -1;
    static long offset = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec / 60 != minute) {
        minute = now.tv_sec / 60;
        tzset();
        std::tm local{};
        localtime_r(&now.tv_sec, &local);
        offset = local.tm_gmtoff;
    }
    constexpr std::int64_t kUnixEpochDay = 25569; // 1 January 1970
    const std::int64_t seconds = now.tv_sec + offset;
    const std::int64_t day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t msecs = (seconds - day * 86400) * 1000 + now.tv_nsec / 1000000;
    const auto days = static_cast<TDateTime>(day + kUnixEpochDay);
    const TDateTime fraction = static_cast<double>(msecs) / MSecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}
} // namespace

QDate ToQDate(TDateTime t) {
    return decode(t).date;
}
QTime ToQTime(TDateTime t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(decode(t).msecs));
}
TDateTime FromQDate(QDate d) {
    return static_cast<double>(d.toJulianDay() - kEpochJulianDay);
}
TDateTime FromQTime(QTime t) {
    return t.msecsSinceStartOfDay() / MSecsPerDay;
}

TDateTime Now() {
    if (clockSource)
        return clockSource();
    return localNow();
}

TClockSource SetClockSource(TClockSource source) {
    return clockSource.Replace(std::move(source));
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
int MilliSecondOf(TDateTime t) {
    return static_cast<int>(decode(t).msecs % 1000);
}
TDateTime EncodeDate(int year, int month, int day) {
    return FromQDate(QDate(year, month, day));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    return (((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
}

TDateTime DateOf(TDateTime t) {
    return std::trunc(t);
}
TDateTime TimeOf(TDateTime t) {
    return std::fabs(t - std::trunc(t));
}

int CompareDateTime(TDateTime a, TDateTime b) {
    if (std::fabs(a - b) < 1 / MSecsPerDay)
        return 0;
    return a < b ? -1 : 1;
}

std::string FormatLongDate(TDateTime t) {
    return FromQString(QLocale().toString(ToQDate(t), QLocale::LongFormat));
}
