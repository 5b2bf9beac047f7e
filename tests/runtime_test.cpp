/*
 * Checks the toolkit's text formatting and its date arithmetic, where a moment is a double
 * counting days and the time of day is the fraction. Encoded moments are decoded again, compared
 * at millisecond precision, and Now is set against the C library's clock.
 */
#include "dateutils.h"
#include "sysutils.h"

#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Format, PadsIntegerItems) {
    EXPECT_EQ(Format("%2d/%2d/%4d", {5, 3, 2002}), " 5/ 3/2002");
    EXPECT_EQ(Format("%2d/%2d/%4d", {22, 12, 2001}), "22/12/2001");
    EXPECT_EQ(Format("%d%%", {-7}), "-7%");
    EXPECT_EQ(Format("%2d", {12345}), "12345");
    EXPECT_EQ(Format("%.2d:%.2d", {9, 5}), "09:05");
    // Precision counts digits without the sign: -7 becomes -007, then one space fills the width of
    // 5. Neither width nor precision cuts a longer number.
    EXPECT_EQ(Format("%5.3d|%.2d", {-7, 123}), " -007|123");
}

// Too few items, too many, a wrong type and a lone percent sign each throw.
TEST(Format, RefusesItemsThatDoNotMatch) {
    EXPECT_THROW(Format("%d %d", {1}), std::invalid_argument);
    EXPECT_THROW(Format("%d", {1, 2}), std::invalid_argument);
    EXPECT_THROW(Format("%s", {1}), std::invalid_argument);
    EXPECT_THROW(Format("%", {}), std::invalid_argument);
}

TEST(IntToStr, WritesPlainDecimals) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-4), "-4");
    EXPECT_EQ(IntToStr(120), "120");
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
    // Day zero is 30 December 1899, and noon is half a day.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    const TDateTime lastMoment = EncodeDateTime(2001, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(SecondOf(lastMoment + 0.4 / MSecsPerDay), 59);
    EXPECT_EQ(YearOf(lastMoment + 0.6 / MSecsPerDay), 2002); // rounds into the next day
    // Steps of 7 seconds cross a whole leap day and, as 7 and 60 share no factor, reach every
    // value of the seconds.
    for (int s = 0; s < 86400; s += 7) {
        const TDateTime m = EncodeDate(2024, 2, 29) + EncodeTime(s / 3600, s / 60 % 60, s % 60, 0);
        ASSERT_EQ(HourOf(m) * 3600 + MinuteOf(m) * 60 + SecondOf(m), s);
    }
}

TEST(DateTime, WholeDaysAndComparison) {
    const TDateTime t = EncodeDateTime(2002, 3, 5, 10, 15, 30);
    EXPECT_EQ(DateOf(t), EncodeDate(2002, 3, 5));
    const double ms = 1 / MSecsPerDay;
    // A gap of 0.9 ms still counts as equal; 1.1 ms gives an order.
    EXPECT_EQ(CompareDateTime(t, t + 0.9 * ms), 0);
    EXPECT_EQ(CompareDateTime(t, t + 1.1 * ms), -1);
    EXPECT_EQ(CompareDateTime(t + 1.1 * ms, t), 1);
}

// The computer's clock, read without the toolkit: the same local moment as the C library's.
TEST(DateTime, NowIsTheLocalTime) {
    // Read before Now, so that it is the lower bound.
    const std::time_t before = std::time(nullptr);
    const TDateTime now = Now();
    std::tm local{};
    localtime_r(&before, &local);
    // The C library counts years from 1900 and months from 0.
    const TDateTime expected = EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                              local.tm_hour, local.tm_min, local.tm_sec);
    // The half millisecond leaves room for rounding in the doubles.
    EXPECT_GE(now, expected - 0.5 / MSecsPerDay);
    EXPECT_LT(now, expected + 2000 / MSecsPerDay); // read within two seconds
}
