#include "calendar.h"
#include "dateutils.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

// Days since 30 December 1899 of known days, and back: the leap rules of the centuries, the
// calendar's first years (no year 0: 1 BC is -1, and a leap year), its last day shown.
TEST(DateTime, EncodesAndDecodesDays) {
    const struct {
        int year, month, day;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 29, -1},    {1900, 1, 1, 2},     {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {2002, 3, 5, 37320},   {1970, 1, 1, 25569}, {9999, 12, 31, 2958465},
        {1, 1, 1, -693593},   {-1, 12, 31, -693594}, {-1, 1, 1, -693959}, {-4713, 1, 1, -2414981},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        const TDateTime t = EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(t, c.serial);
        EXPECT_EQ(YearOf(t), c.year);
        EXPECT_EQ(MonthOf(t), c.month);
        EXPECT_EQ(DayOf(t), c.day);
    }
}

// A day the calendar has not is never moved to a neighbour: it encodes as a moment past every
// real one, which decodes as no day at all.
TEST(DateTime, AnInvalidDayIsNoDay) {
    const int invalid[][3] = {{2001, 2, 29}, {1900, 2, 29}, {2001, 2, 30}, {2001, 4, 31},
                              {2001, 13, 1}, {2001, 0, 1},  {2001, 1, 0},  {0, 1, 1}};
    for (const auto& d : invalid) {
        SCOPED_TRACE(testing::Message() << d[0] << '-' << d[1] << '-' << d[2]);
        const TDateTime t = EncodeDate(d[0], d[1], d[2]);
        EXPECT_EQ(t, kNoDate);
        EXPECT_GT(t, EncodeDate(2147483647, 12, 31));
        EXPECT_EQ(YearOf(t), 0);
        EXPECT_EQ(MonthOf(t), 0);
        EXPECT_EQ(DayOf(t), 0);
    }
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2001, 13), 0);
}

// Decoding rounds to the millisecond: a moment built from 10:08:30 never reads as :29.
TEST(DateTime, DecodesWhatWasEncoded) {
    const TDateTime t = EncodeDateTime(2002, 3, 5, 10, 8, 30);
    EXPECT_EQ(YearOf(t), 2002);
    EXPECT_EQ(MonthOf(t), 3);
    EXPECT_EQ(DayOf(t), 5);
    EXPECT_EQ(HourOf(t), 10);
    EXPECT_EQ(MinuteOf(t), 8);
    EXPECT_EQ(SecondOf(t), 30);
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    const TDateTime lastMoment = EncodeDateTime(2001, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(SecondOf(lastMoment + 0.4 / MSecsPerDay), 59);
    EXPECT_EQ(MilliSecondOf(lastMoment + 0.4 / MSecsPerDay), 999);
    EXPECT_EQ(YearOf(lastMoment + 0.6 / MSecsPerDay), 2002); // rounds into the next day
    for (int s = 0; s < 86400; s += 7) {
        const TDateTime m = EncodeDate(2024, 2, 29) + EncodeTime(s / 3600, s / 60 % 60, s % 60, 0);
        ASSERT_EQ(HourOf(m) * 3600 + MinuteOf(m) * 60 + SecondOf(m), s);
    }
    // Before 30 December 1899 the time of day stands with a minus sign.
    const TDateTime before = EncodeDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(before, -1.75);
    EXPECT_EQ(DayOf(before), 29);
    EXPECT_EQ(HourOf(before), 18);
    EXPECT_DOUBLE_EQ(DateOf(before), -1);
    EXPECT_DOUBLE_EQ(TimeOf(before), 0.75);
}

TEST(DateTime, WholeDaysAndComparison) {
    const TDateTime t = EncodeDateTime(2002, 3, 5, 10, 15, 30);
    EXPECT_EQ(DateOf(t), EncodeDate(2002, 3, 5));
    EXPECT_EQ(CompareDateTime(TimeOf(t), EncodeTime(10, 15, 30, 0)), 0);
    const double ms = 1 / MSecsPerDay;
    EXPECT_EQ(CompareDateTime(t, t + 0.9 * ms), 0);
    EXPECT_EQ(CompareDateTime(t, t + 1.1 * ms), -1);
    EXPECT_EQ(CompareDateTime(t + 1.1 * ms, t), 1);
}

// The clock source stands in for the computer's clock, and an empty one gives it back.
TEST(DateTime, NowReadsTheClockSource) {
    const TDateTime fixed = EncodeDateTime(2002, 3, 5, 10, 15, 30);
    const TClockSource before = SetClockSource([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_TRUE(SetClockSource(before));
    EXPECT_NE(Now(), fixed);
}

// The computer's clock, read without the toolkit: the same local moment as the C library's.
TEST(DateTime, NowIsTheLocalTime) {
    const std::time_t before = std::time(nullptr);
    const TDateTime now = Now();
    const std::tm local = *std::localtime(&before);
    const TDateTime expected = EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                              local.tm_hour, local.tm_min, local.tm_sec);
    EXPECT_GE(now, expected - 0.5 / MSecsPerDay);
    EXPECT_LT(now, expected + 2000 / MSecsPerDay); // read within two seconds
}

void setZone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
#else
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
#endif
}

// The offset read from zones on either side of UTC and off the whole hour, in summer and in
// winter, with the local moment it gives: Now takes it once a minute, so it is read here
// directly. 1 July 2002 12:00 UTC is 1025524800 s.
TEST(DateTime, LocalTimeFollowsTheZone) {
    const char* const saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    const struct {
        const char* zone;
        std::int64_t utc, offset;
        int hour, minute;
    } cases[] = {
        {"UTC0", 1025524800, 0, 12, 0},
        {"EST5", 1025524800, -5 * 3600, 7, 0},
        {"IST-5:30", 1025524800, 5 * 3600 + 1800, 17, 30},
#ifndef _WIN32 // Windows' C library takes no daylight-saving rules from TZ
        {"EST5EDT,M3.2.0,M11.1.0", 1025524800, -4 * 3600, 8, 0},               // summer
        {"EST5EDT,M3.2.0,M11.1.0", 1025524800 - 182 * 86400, -5 * 3600, 7, 0}, // 31 December 2001
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        setZone(c.zone);
        EXPECT_EQ(LocalOffset(c.utc), c.offset);
        const TDateTime local = LocalMoment(c.utc * 1000 + 250, c.offset);
        EXPECT_EQ(HourOf(local), c.hour);
        EXPECT_EQ(MinuteOf(local), c.minute);
        EXPECT_EQ(MilliSecondOf(local), 250);
    }
    setZone(saved ? previous.c_str() : nullptr);
    // A moment before 1970 counts its days down from the same epoch.
    EXPECT_EQ(LocalMoment(-86400 * 1000 + 3600 * 1000, 0), EncodeDateTime(1969, 12, 31, 1, 0, 0));
}
