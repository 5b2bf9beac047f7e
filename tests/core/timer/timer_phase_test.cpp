#include "timer_phase.h"

#include <cstdint>
#include <gtest/gtest.h>

// Where the next tick of a whole-second timer falls, armed or re-aiming at various phases of the
// wall clock's second, also after the wall clock stepped forward or back. Each tick is due 3 ms
// past a whole second: late enough to read the new second, early enough that the hands move
// with it.
TEST(Timer, WholeSecondTicksFallJustAfterTheSecond) {
    constexpr auto armed = TTickAim::FromArming, tick = TTickAim::FromTick;
    const struct {
        const char* what;
        std::int64_t interval, wall;
        TTickAim from;
        std::int64_t expected; // due at: the next second, or the one after, plus 3 ms
    } cases[] = {
        {"armed mid-second", 1000, 500, armed, 503},
        {"armed on the second", 1000, 0, armed, 3},
        {"armed inside the margin", 1000, 2, armed, 1},
        {"armed on the margin", 1000, 3, armed, 1000},
        {"armed just before the second", 1000, 999, armed, 4},
        {"tick on time", 1000, 3, tick, 1000},
        {"tick late by its jitter", 1000, 7, tick, 996},
        {"tick a hair early", 1000, 2, tick, 1001},
        {"tick on the second itself", 1000, 0, tick, 1003},
        {"tick after the wall stepped forward", 1000, 700, tick, 303},
        {"tick after the wall stepped back", 1000, 200, tick, 803},
        {"tick just before a second", 1000, 999, tick, 4},
        {"two-second timer", 2000, 500, tick, 1503},
        {"two-second timer armed", 2000, 250, armed, 1753},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayToWholeSecond(c.interval, c.wall, c.from), c.expected) << c.what;
}

// Other intervals keep clear of the wall clock's whole seconds, where jitter would read one
// second twice.
TEST(Timer, TicksKeepClearOfWholeSeconds) {
    const struct {
        std::int64_t wall, delay, expected;
    } cases[] = {
        {500, 1000, 1000}, // due at .500: as asked
        {0, 1000, 1010},   // due on the second: just after it
        {995, 1000, 1015}, // due 5 ms before it
        {9, 1000, 1001},   // due 9 ms after it
        {10, 1000, 1000},  // 10 ms after it is clear
        {990, 1000, 1020}, // 10 ms before it is not
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayOffTheSecond(c.delay, c.wall), c.expected) << c.wall;
}
