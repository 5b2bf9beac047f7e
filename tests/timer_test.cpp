#include "extctrls.h"
#include "seams.h"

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
