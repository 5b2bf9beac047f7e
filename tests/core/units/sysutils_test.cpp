/*
 * Pins how Format lays out integers by width and precision and when it throws, and the plain
 * decimals of IntToStr.
 */
#include "sysutils.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Format, PadsIntegerItems) {
    EXPECT_EQ(Format("%2d/%2d/%4d", {5, 3, 2002}), " 5/ 3/2002");
    EXPECT_EQ(Format("%2d/%2d/%4d", {22, 12, 2001}), "22/12/2001");
    EXPECT_EQ(Format("%d%%", {-7}), "-7%");
    EXPECT_EQ(Format("%2d", {12345}), "12345");
    EXPECT_EQ(Format("%.2d:%.2d", {9, 5}), "09:05");
    // Precision counts digits without the sign: -7 becomes -007, then width 5 adds one space; 123
    // has more than two digits and stays whole.
    EXPECT_EQ(Format("%5.3d|%.2d", {-7, 123}), " -007|123");
}

TEST(Format, RefusesItemsThatDoNotMatch) {
    EXPECT_THROW(Format("%d %d", {1}), std::invalid_argument);
    // A surplus argument throws just as a missing one does.
    EXPECT_THROW(Format("%d", {1, 2}), std::invalid_argument);
    EXPECT_THROW(Format("%s", {1}), std::invalid_argument);
    EXPECT_THROW(Format("%", {}), std::invalid_argument);
}

TEST(IntToStr, WritesPlainDecimals) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-4), "-4");
    EXPECT_EQ(IntToStr(120), "120");
}
