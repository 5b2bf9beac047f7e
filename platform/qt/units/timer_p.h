// A timer's side in the toolkit: a single shot armed anew for each call, the monotonic clock
// that keeps intervals off whole seconds on their grid, and the window whose sight decides
// whether a call's drawing is seen.
#pragma once

#include "sight.h"
#include "window_sight_p.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

class TComponent;

class TTimerPrivate : private TSightWatcher {
public:
    explicit TTimerPrivate(TComponent* timerOwner) : FOwner(timerOwner) {}
    ~TTimerPrivate();
    TTimerPrivate(const TTimerPrivate&) = delete;
    TTimerPrivate& operator=(const TTimerPrivate&) = delete;

    QTimer shot;
    QElapsedTimer clock;
    qint64 nextDue = 0; // on `clock`, for intervals off whole seconds
    // The call again, when the window it drew nothing on is seen.
    std::function<void()> again;

    // The sight of the window the timer's owner shows on, if it is a control on one: a call
    // while nobody sees it draws nothing, and is made again the moment it is seen.
    TSight* Sight();
    void AgainWhenSeen();

private:
    TComponent* const FOwner;
    QPointer<TWindowSight> FSight;
    void SeenAgain() override;
};
