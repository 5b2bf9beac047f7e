#include "extctrls.h"

#include "internal/drawing_batch_p.h"
#include "internal/timer_phase_p.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace {

qint64 offTheSecond(qint64 delayMs) {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    return DelayOffTheSecond(delayMs, wall.tv_nsec / 1000000);
}

} // namespace

qint64 DelayOffTheSecond(qint64 delayMs, qint64 wallMs) {
    const qint64 phase = (wallMs + delayMs) % 1000;
    if (phase >= 1000 - kTickMarginMs)
        return delayMs + (1000 - phase) + kTickMarginMs;
    if (phase < kTickMarginMs)
        return delayMs + (kTickMarginMs - phase);
    return delayMs;
}

// Each call is a single shot armed anew before the handler runs. The toolkit does not deliver
// a timer again while its handler is still running, but a freshly armed shot is a new timer,
// so it fires inside any loop the handler opens. The shots keep to a grid of whole intervals
// from the last restart, so the period does not drift by the handler's time.
struct TTimer::Engine {
    QTimer shot;
    QElapsedTimer clock;
    qint64 nextDue = 0;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FEngine(std::make_unique<Engine>()) {
    FEngine->shot.setSingleShot(true);
    FEngine->shot.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FEngine->shot, &QTimer::timeout, [this] { Fire(); });
    FEngine->clock.start();
}

TTimer::~TTimer() = default;

void TTimer::Interval(int milliseconds) {
    FInterval = milliseconds;
    Restart();
}

void TTimer::OnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    Restart();
}

void TTimer::Restart() {
    FEngine->shot.stop();
    if (!FOnTimer || FInterval <= 0)
        return;
    const qint64 delay = offTheSecond(FInterval);
    FEngine->nextDue = FEngine->clock.elapsed() + delay;
    FEngine->shot.start(static_cast<int>(delay));
}

int TTimer::RemainingTime() const {
    return FEngine->shot.remainingTime();
}

void TTimer::Fire() {
    const qint64 now = FEngine->clock.elapsed();
    FEngine->nextDue += FInterval;
    if (FEngine->nextDue <= now) // fell behind (a suspended machine): start a new grid
        FEngine->nextDue = now + FInterval;
    FEngine->nextDue = now + offTheSecond(FEngine->nextDue - now);
    FEngine->shot.start(static_cast<int>(FEngine->nextDue - now));
    const TNotifyEvent handler = FOnTimer; // the handler may reassign OnTimer
    const TDrawingBatch batch;
    handler(this);
}
