#include "dateutils.h"

#include "calendar.h"
#include "seam.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>

namespace {

TSeam<TClockSource> clockSource;

constexpr std::int64_t kUnixEpochDay = 25569; // 1 January 1970

// Days since 1 January 1970 of a day of the proleptic Gregorian calendar, the year counted
// astronomically (0 the year before 1), in eras of 400 years that repeat exactly.
constexpr std::int64_t daysFromAstronomical(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The calendar's ends, as days since 30 December 1899: 1 January of the first year an int
// holds, and 31 December of the last.
constexpr std::int64_t kFirstDay = daysFromAstronomical(INT_MIN + 1LL, 1, 1) + kUnixEpochDay;
constexpr std::int64_t kLastDay = daysFromAstronomical(INT_MAX, 12, 31) + kUnixEpochDay;

bool isLeap(std::int64_t astronomicalYear) {
    return astronomicalYear % 4 == 0 &&
           (astronomicalYear % 100 != 0 || astronomicalYear % 400 == 0);
}

int daysInAstronomicalMonth(std::int64_t y, int m) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : lengths[m - 1];
}

// The computer's local time. The offset from UTC is read from the zone once a minute, at the
// first reading of each minute: a zone file is not read every second, daylight-saving changes
// (which fall on whole minutes) are exact, and a new zone is taken within a minute.
TDateTime localNow() {
    static std::int64_t minute = INT64_MIN;
    static std::int64_t offset = 0;
    using namespace std::chrono;
    const std::int64_t msNow =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t secNow = msNow >= 0 ? msNow / 1000 : (msNow - 999) / 1000;
    const std::int64_t thisMinute = secNow >= 0 ? secNow / 60 : (secNow - 59) / 60;
    if (thisMinute != minute) {
        minute = thisMinute;
        offset = LocalOffset(secNow);
    }
    return LocalMoment(msNow, offset);
}

} // namespace

// The local time's fields against the UTC seconds: this needs no field of the C library's
// beyond the standard ones (Windows' has no tm_gmtoff).
std::int64_t LocalOffset(std::int64_t utcSeconds) {
    const auto when = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
#ifdef _WIN32
    _tzset();
    localtime_s(&local, &when);
#else
    tzset();
    localtime_r(&when, &local);
#endif
    const std::int64_t localSeconds =
        daysFromAstronomical(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) * 86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return localSeconds - utcSeconds;
}

TDateTime LocalMoment(std::int64_t utcMs, std::int64_t offsetSeconds) {
    const std::int64_t ms = utcMs + offsetSeconds * 1000;
    const std::int64_t day = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    const std::int64_t msecs = ms - day * 86400000;
    const auto days = static_cast<TDateTime>(day + kUnixEpochDay);
    const TDateTime fraction = static_cast<double>(msecs) / MSecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<std::int64_t> DaysFromCivil(int year, int month, int day) {
    if (year == 0 || month < 1 || month > 12)
        return std::nullopt;
    const std::int64_t y = year < 0 ? year + 1LL : year;
    if (day < 1 || day > daysInAstronomicalMonth(y, month))
        return std::nullopt;
    return daysFromAstronomical(y, month, day) + kUnixEpochDay;
}

TCivilDate CivilFromDays(std::int64_t days) {
    if (days < kFirstDay || days > kLastDay)
        return {};
    const std::int64_t z = days - kUnixEpochDay + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2);
    return {static_cast<int>(year <= 0 ? year - 1 : year), month, day};
}

int DaysInMonth(int year, int month) {
    if (year == 0 || month < 1 || month > 12)
        return 0;
    return daysInAstronomicalMonth(year < 0 ? year + 1LL : year, month);
}

TSplitMoment SplitMoment(TDateTime t) {
    // Beyond this a moment's days leave the calendar anyway, and would not fit an integer.
    constexpr double kFar = 4e18;
    if (!(std::fabs(t) < kFar))
        return {kLastDay + 1, 0};
    double days = std::trunc(t);
    auto msecs = static_cast<std::int64_t>(std::llround(std::fabs(t - days) * MSecsPerDay));
    if (msecs >= static_cast<std::int64_t>(MSecsPerDay)) {
        msecs -= static_cast<std::int64_t>(MSecsPerDay);
        days += t < 0 ? -1 : 1;
    }
    return {static_cast<std::int64_t>(days), msecs};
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
    return CivilFromDays(SplitMoment(t).Days).Year;
}
int MonthOf(TDateTime t) {
    return CivilFromDays(SplitMoment(t).Days).Month;
}
int DayOf(TDateTime t) {
    return CivilFromDays(SplitMoment(t).Days).Day;
}
int HourOf(TDateTime t) {
    return static_cast<int>(SplitMoment(t).MSecs / 3600000);
}
int MinuteOf(TDateTime t) {
    return static_cast<int>(SplitMoment(t).MSecs / 60000 % 60);
}
int SecondOf(TDateTime t) {
    return static_cast<int>(SplitMoment(t).MSecs / 1000 % 60);
}
int MilliSecondOf(TDateTime t) {
    return static_cast<int>(SplitMoment(t).MSecs % 1000);
}

TDateTime EncodeDate(int year, int month, int day) {
    const auto days = DaysFromCivil(year, month, day);
    return days ? static_cast<TDateTime>(*days) : kNoDate;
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
