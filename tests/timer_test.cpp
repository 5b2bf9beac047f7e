#include "extctrls.h"
#include "internal/timer_phase_p.h"
#include "seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs the message loop until `done` holds or two seconds pass.
void RunLoopUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (!done() && clock.elapsed() < 2000)
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

TEST(Timer, IdleWithoutHandlerAndRestartedByEachAssignment) {
    TTimer timer(nullptr);
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.OnTimer([](TObject*) {});
    EXPECT_GT(timer.RemainingTime(), 990);
    timer.OnTimer(nullptr);
    EXPECT_EQ(timer.RemainingTime(), -1);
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
    QObject::connect(&closer, &QTimer::timeout, [&] {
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

// Ticks keep clear of the wall clock's whole seconds, where jitter would read one second twice.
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
