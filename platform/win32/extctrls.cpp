#include "extctrls.h"

#include "control_p.h"
#include "controls.h"
#include "dateutils.h"
#include "drawing_batch.h"
#include "sight.h"
#include "timer_phase.h"

#include <chrono>
#include <functional>
#include <map>

// A timer's side on Win32: a one-shot SetTimer on the service window, armed anew for each call,
// and the window whose sight decides whether a call's drawing is seen.
class TTimerPrivate : private TSightWatcher {
public:
    explicit TTimerPrivate(TComponent* timerOwner);
    ~TTimerPrivate();
    TTimerPrivate(const TTimerPrivate&) = delete;
    TTimerPrivate& operator=(const TTimerPrivate&) = delete;

    std::function<void()> fire, again;
    std::int64_t nextDue = 0; // on the monotonic clock, for intervals off whole seconds

    static std::int64_t Elapsed() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Start(std::int64_t delayMs);
    void Stop();
    bool Active() const { return FActive; }
    int Remaining() const;

    TSight* Sight();
    void AgainWhenSeen() {
        if (FSight)
            FSight->AgainWhenSeen(*this);
    }

    static void CALLBACK Expired(HWND, UINT, UINT_PTR id, DWORD);

private:
    TComponent* const FOwner;
    const UINT_PTR FId;
    bool FActive = false;
    std::int64_t FDue = 0;
    TSight* FSight = nullptr;
    void SeenAgain() override {
        if (again)
            again();
    }
    static std::map<UINT_PTR, TTimerPrivate*>& timers() {
        static std::map<UINT_PTR, TTimerPrivate*> all;
        return all;
    }
};

namespace {

UINT_PTR nextTimerId = 1;

std::int64_t wallMs() {
    return MilliSecondOf(Now());
}

bool onWholeSeconds(int intervalMs) {
    return intervalMs % 1000 == 0;
}

} // namespace

TTimerPrivate::TTimerPrivate(TComponent* timerOwner) : FOwner(timerOwner), FId(nextTimerId++) {
    timers()[FId] = this;
}

TTimerPrivate::~TTimerPrivate() {
    Stop();
    timers().erase(FId);
    if (FSight)
        FSight->Unwatch(*this);
}

void TTimerPrivate::Start(std::int64_t delayMs) {
    FActive = true;
    FDue = Elapsed() + delayMs;
    SetTimer(ServiceWindow(), FId, static_cast<UINT>(delayMs < 1 ? 1 : delayMs), Expired);
}

void TTimerPrivate::Stop() {
    if (FActive)
        KillTimer(ServiceWindow(), FId);
    FActive = false;
}

int TTimerPrivate::Remaining() const {
    if (!FActive)
        return -1;
    const std::int64_t left = FDue - Elapsed();
    return static_cast<int>(left > 0 ? left : 0);
}

// A single shot: stopped as it fires, then armed anew by the timer.
void CALLBACK TTimerPrivate::Expired(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = timers().find(id);
    if (found == timers().end())
        return;
    TTimerPrivate& self = *found->second;
    self.Stop();
    if (self.fire)
        self.fire();
}

// Looked up at each call: the control may be shown on a form only later, or on another one.
TSight* TTimerPrivate::Sight() {
    const auto* control = dynamic_cast<const TControl*>(FOwner);
    TSight* sight = control ? SightOf(*control) : nullptr;
    if (sight != FSight) {
        if (FSight)
            FSight->Unwatch(*this);
        FSight = sight;
    }
    return FSight;
}

// Whole seconds are aimed at the wall clock afresh at every tick, so a suspend or a change of
// the system time is caught up at the next one; other intervals keep to a grid of whole
// intervals from the last restart, so that the period does not drift by the handler's time.
TTimer::TTimer(TComponent* owner) : TComponent(owner), d(std::make_unique<TTimerPrivate>(owner)) {
    d->fire = [this] { Fire(); };
    d->again = [this] {
        if (FOnTimer)
            Call();
    };
}

TTimer::~TTimer() = default;

void TTimer::Interval(int milliseconds) {
    FInterval = milliseconds;
    d->Stop(); // a shot aimed for the old interval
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
        d->Stop();
        return;
    }
    if (onWholeSeconds(FInterval)) {
        // A shot already aimed at a whole second stays: re-arming at every repaint must neither
        // move the ticks off the second nor put off the one about to show it.
        const std::int64_t delay = DelayToWholeSecond(FInterval, wallMs(), TTickAim::FromArming);
        if (!d->Active() || d->Remaining() > delay)
            d->Start(delay);
        return;
    }
    const std::int64_t delay = DelayOffTheSecond(FInterval, wallMs());
    d->nextDue = TTimerPrivate::Elapsed() + delay;
    d->Start(delay);
}

int TTimer::RemainingTime() const {
    return d->Remaining();
}

void TTimer::Fire() {
    if (!FOnTimer)
        return;
    if (onWholeSeconds(FInterval)) {
        d->Start(DelayToWholeSecond(FInterval, wallMs(), TTickAim::FromTick));
    } else {
        const std::int64_t now = TTimerPrivate::Elapsed();
        d->nextDue += FInterval;
        if (d->nextDue <= now) // fell behind (a suspended machine): start a new grid
            d->nextDue = now + FInterval;
        d->nextDue = now + DelayOffTheSecond(d->nextDue - now, wallMs());
        d->Start(d->nextDue - now);
    }
    Call();
}

// Whether anybody sees the drawing is asked once, before the call: the handler runs either
// way, and a call nobody saw is made again when seen.
void TTimer::Call() {
    TSight* sight = d->Sight();
    const bool seen = !sight || sight->Seen();
    {
        const TDrawingBatch batch;
        ++FFiring;
        FOnTimer(this);
        if (--FFiring == 0)
            FRetired.clear();
    }
    if (!seen)
        d->AgainWhenSeen();
}
