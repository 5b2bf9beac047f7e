#include "extctrls.h"

#include "control_p.h"
#include "controls.h"
#include "dateutils.h"
#include "drawing_batch.h"
#include "timer_p.h"
#include "timer_phase.h"

#include <QWidget>
#include <QWindow>

namespace {

// The wall clock that Now reads, as milliseconds into its second.
qint64 wallMs() {
    return MilliSecondOf(Now());
}

bool onWholeSeconds(int intervalMs) {
    return intervalMs % 1000 == 0;
}

} // namespace

TTimerPrivate::~TTimerPrivate() {
    if (FSight)
        FSight->Sight().Unwatch(*this);
}

// Looked up at each call (a pointer's worth once found): the control may be shown on a window
// only later, or on another one.
TSight* TTimerPrivate::Sight() {
    const auto* control = dynamic_cast<const TControl*>(FOwner);
    QWidget* widget = control ? WidgetOf(*control) : nullptr;
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    if (!window)
        return nullptr;
    if (!FSight || FSight->parent() != window) {
        if (FSight)
            FSight->Sight().Unwatch(*this);
        FSight = &TWindowSight::Of(*window);
    }
    return &FSight->Sight();
}

void TTimerPrivate::AgainWhenSeen() {
    if (FSight)
        FSight->Sight().AgainWhenSeen(*this);
}

void TTimerPrivate::SeenAgain() {
    if (again)
        again();
}

// Each call is a single shot armed anew before the handler runs. The toolkit does not deliver
// a timer again while its handler is still running, but a freshly armed shot is a new timer,
// so it fires inside any loop the handler opens. Whole seconds are aimed at the wall clock
// afresh at every tick, so a suspend or a change of the system time is caught up at the next
// one; other intervals keep to a grid of whole intervals from the last restart, so the period
// does not drift by the handler's time.
TTimer::TTimer(TComponent* owner) : TComponent(owner), d(std::make_unique<TTimerPrivate>(owner)) {
    d->shot.setSingleShot(true);
    d->shot.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d->shot, &QTimer::timeout, &d->shot, [this] { Fire(); });
    d->clock.start();
    d->again = [this] {
        if (FOnTimer)
            Call();
    };
}

TTimer::~TTimer() = default;

void TTimer::Interval(int milliseconds) {
    FInterval = milliseconds;
    d->shot.stop(); // a shot aimed for the old interval
    Restart();
}

void TTimer::OnTimer(TNotifyEvent handler) {
    if (FFiring > 0) // the handler being called may be this one: it is freed once it returns
        FRetired.push_back(std::move(FOnTimer));
    FOnTimer = std::move(handler);
    Restart();
}

void TTimer::Restart() {
    if (!FOnTimer || FInterval <= 0) {
        d->shot.stop();
        return;
    }
    if (onWholeSeconds(FInterval)) {
        // A shot already aimed at a whole second stays: re-arming at every repaint must neither
        // move the ticks off the second nor put off the one about to show it.
        const qint64 delay = DelayToWholeSecond(FInterval, wallMs(), TTickAim::FromArming);
        if (!d->shot.isActive() || d->shot.remainingTime() > delay)
            d->shot.start(static_cast<int>(delay));
        return;
    }
    d->shot.stop();
    const qint64 delay = DelayOffTheSecond(FInterval, wallMs());
    d->nextDue = d->clock.elapsed() + delay;
    d->shot.start(static_cast<int>(delay));
}

int TTimer::RemainingTime() const {
    return d->shot.remainingTime();
}

void TTimer::Fire() {
    if (!FOnTimer)
        return;
    if (onWholeSeconds(FInterval)) {
        const qint64 delay = DelayToWholeSecond(FInterval, wallMs(), TTickAim::FromTick);
        d->shot.start(static_cast<int>(delay));
    } else {
        const qint64 now = d->clock.elapsed();
        d->nextDue += FInterval;
        if (d->nextDue <= now) // fell behind (a suspended machine): start a new grid
            d->nextDue = now + FInterval;
        d->nextDue = now + DelayOffTheSecond(d->nextDue - now, wallMs());
        d->shot.start(static_cast<int>(d->nextDue - now));
    }
    Call();
}

// Whether anybody sees the drawing is asked once, before the call: the handler runs either
// way (what it does besides drawing is its own), and a call nobody saw is made again when seen.
void TTimer::Call() {
    TSight* sight = d->Sight();
    const bool seen = !sight || sight->Seen();
    {
        const TDrawingBatch batch;
        // Called in place, not copied: a copy of a bound method would cost an allocation a tick.
        ++FFiring;
        FOnTimer(this);
        if (--FFiring == 0)
            FRetired.clear();
    }
    if (!seen)
        d->AgainWhenSeen();
}
