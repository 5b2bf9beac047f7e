// A timer's side in the toolkit: a single shot armed anew for each call, and the monotonic clock
// that keeps intervals off whole seconds on their grid.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

class TTimerPrivate {
public:
    QTimer shot;
    QElapsedTimer clock;
    qint64 nextDue = 0; // on `clock`, for intervals off whole seconds
};
