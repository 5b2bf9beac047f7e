#include "extctrls.h"
#include "seams.h"
#include "timer_phase.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Timer, IdleWithoutHandlerAndArmedByEachAssignment) {
    TTimer timer(nullptr);
    timer.Interval(300);
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.OnTimer([](TObject*) {});
    EXPECT_GT(timer.RemainingTime(), 290);
    timer.OnTimer(nullptr);
    EXPECT_EQ(timer.RemainingTime(), -1);
}

// A one-second timer aims at the wall clock that Now reads: armed a quarter into a second, its
// first tick comes just after the next whole second; armed again later in that second (a
// repaint), it keeps that tick rather than putting it off.
TEST(Timer, WholeSecondsAimAtTheWallClock) {
    FixedClock wall(EncodeDateTime(2002, 3, 5, 10, 8, 30, 250));
    TTimer timer(nullptr);
    EXPECT_EQ(timer.Interval(), 1000);
    timer.OnTimer([](TObject*) {});
    const int first = timer.RemainingTime();
    EXPECT_LE(first, 753); // the next second, and 3 ms
    EXPECT_GE(first, 748); // what the test itself took
    wall.AddSeconds(0.5);
    timer.OnTimer([](TObject*) {});
    EXPECT_LE(timer.RemainingTime(), first);
    EXPECT_GT(timer.RemainingTime(), 1000 - 750);
    timer.Interval(2000); // a new interval is aimed afresh
    EXPECT_GT(timer.RemainingTime(), 1000);
}

// A tick that opens a modal box keeps receiving ticks from the box's own loop.
TEST(Timer, TicksArriveWhileATicksOwnBoxIsOpen) {
    TTimer timer(nullptr);
    timer.Interval(10);
    int ticks = 0;
    int ticksUnderBox = 0;
    CapturedMessages box;
    box.onMessage = [&](const std::string&) {
        const int before = ticks;
        RunLoopUntil([&] { return ticks >= before + 3; });
        ticksUnderBox = ticks - before;
    };
    timer.OnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        if (++ticks == 1)
            ShowMessage("alarme");
    });
    RunLoopUntil([&] { return ticksUnderBox > 0; });
    EXPECT_GE(ticksUnderBox, 3);
    EXPECT_EQ(box.texts.size(), 1u);
}

// The same with the real message box: the hands would freeze under the alarm's box otherwise.
TEST(Timer, TicksArriveUnderARealMessageBox) {
    TTimer timer(nullptr);
    timer.Interval(10);
    int ticks = 0;
    int ticksUnderBox = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget* box = QApplication::activeModalWidget(); box && ticks >= 4)
            box->close();
    });
    closer.start(5);
    timer.OnTimer([&](TObject*) {
        if (++ticks == 1) {
            ShowMessage("alarme");
            ticksUnderBox = ticks - 1;
        }
    });
    RunLoopUntil([&] { return ticksUnderBox >= 0; });
    EXPECT_GE(ticksUnderBox, 3);
}

TEST(Timer, FreedWithItsOwner) {
    auto* owner = new TComponent(nullptr);
    auto* timer = new TTimer(owner);
    auto* other = new TTimer(owner);
    FreeAndNil(other); // freed first: leaves its owner's list
    EXPECT_EQ(other, nullptr);
    timer->OnTimer([](TObject*) {});
    delete owner; // frees `timer`; a leak or double free shows under the sanitizers
}

// Where the next tick of a whole-second timer falls, armed or re-aiming at various phases of the
// wall clock's second, also after the wall clock stepped forward or back. Each tick is due 3 ms
// past a whole second: late enough to read the new second, early enough that the hands move
// with it.
TEST(Timer, WholeSecondTicksFallJustAfterTheSecond) {
    constexpr auto armed = TTickAim::FromArming, tick = TTickAim::FromTick;
    const struct {
        const char* what;
        qint64 interval, wall;
        TTickAim from;
        qint64 expected; // due at: the next second, or the one after, plus 3 ms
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
        qint64 wall, delay, expected;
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
