/*
 * Computes timer delays in milliseconds from the wall clock's place in its second.
 */
#include "timer_phase.h"

std::int64_t DelayToWholeSecond(std::int64_t intervalMs, std::int64_t wallMs, TTickAim from) {
    // With an interval of 1000, wallMs 400 gives 603; wallMs 1 gives 2 from arming, 1002 from a
    // tick.
    std::int64_t delay = 1000 - wallMs + kTickMarginMs;
    if (from == TTickAim::FromArming && delay > 1000) // this second's margin is still ahead
        delay -= 1000;
    return delay + intervalMs - 1000;
}

std::int64_t DelayOffTheSecond(std::int64_t delayMs, std::int64_t wallMs) {
    const std::int64_t phase = (wallMs + delayMs) % 1000;
    // Phase 995 waits 15 more, phase 4 waits 6: both land 10 past the second.
    if (phase >= 1000 - kOffTheSecondMarginMs)
        return delayMs + (1000 - phase) + kOffTheSecondMarginMs;
    if (phase < kOffTheSecondMarginMs)
        return delayMs + (kOffTheSecondMarginMs - phase);
    return delayMs;
}
