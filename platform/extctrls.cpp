#include "extctrls.h"

#include "internal/drawing_batch_p.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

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
    FEngine->nextDue = FEngine->clock.elapsed() + FInterval;
    FEngine->shot.start(FInterval);
}

int TTimer::RemainingTime() const {
    return FEngine->shot.remainingTime();
}

void TTimer::Fire() {
    const qint64 now = FEngine->clock.elapsed();
    FEngine->nextDue += FInterval;
    if (FEngine->nextDue <= now) // fell behind (a suspended machine): start a new grid
        FEngine->nextDue = now + FInterval;
    FEngine->shot.start(static_cast<int>(FEngine->nextDue - now));
    const TNotifyEvent handler = FOnTimer; // the handler may reassign OnTimer
    const TDrawingBatch batch;
    handler(this);
}
