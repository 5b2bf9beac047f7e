// extctrls: TTimer, the timer.
#pragma once

#include "classes.h"

#include <memory>
#include <vector>

class TTimerPrivate;

// Calls OnTimer every Interval milliseconds from the message loop, also from the loop of a
// modal window or message box, including one that the handler itself opened. It runs only
// while a handler is assigned; each assignment arms it again, the next call coming at most one
// interval later.
//
// Two policies of its own, for what a timer drives, which is drawing read off Now:
// - The phase (core/timer/timer_phase.h): an interval of whole seconds ticks a few milliseconds
//   after each whole second of the clock that Now reads, however often it is armed, so what a
//   call shows of the time changes on the true second; other intervals keep clear of the second.
// - The batch (core/showing/drawing_batch.h): each call is one drawing batch, so all that it draws
//   on any canvas reaches the screen at once, when the call ends. A call whose drawing nobody
//   saw (its window minimised) is made once more the moment that drawing is seen, out of turn,
//   so that the window shows what the last call would have drawn from its first frame.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    int Interval() const { return FInterval; }
    void Interval(int milliseconds);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void OnTimer(TNotifyEvent handler);

    // Milliseconds until the next call, or -1 when the timer is idle.
    int RemainingTime() const;

private:
    std::unique_ptr<TTimerPrivate> d;
    int FInterval = 1000;
    TNotifyEvent FOnTimer;
    int FFiring = 0;                    // calls of OnTimer under way (a handler's box nests them)
    std::vector<TNotifyEvent> FRetired; // handlers replaced while they ran
    void Restart();
    void Fire();
    void Call();
};
