// Where a timer's ticks fall against the wall clock's seconds.
#pragma once

#include <QtGlobal>

// A clock reads the wall clock at each tick. A tick due within a few milliseconds of a whole
// second would read, by the timer's jitter, sometimes that second and sometimes the one before:
// a second shown twice, then one skipped. Such a tick is moved to just after the second; the
// timer checks the phase at every tick, since the wall clock and its own clock drift apart.
inline constexpr qint64 kTickMarginMs = 10;

// The delay to use for a tick due in `delayMs`, the wall clock being `wallMs` into its second.
qint64 DelayOffTheSecond(qint64 delayMs, qint64 wallMs);
