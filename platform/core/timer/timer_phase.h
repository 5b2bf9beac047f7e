// Where a timer's ticks fall against the wall clock's seconds.
#pragma once

#include <cstdint>

// A clock reads the wall clock at each tick, so a timer of whole seconds ticks just after each
// whole second: the hands then move with the true second, and two clocks side by side agree.
// The margin keeps a tick clear of the second it is meant to show: it covers the wall clock
// read to the nearest millisecond and the wall and the timer's own clock drifting apart over a
// second, and it is never early, since the toolkit's precise timers never fire early.
inline constexpr std::int64_t kTickMarginMs = 3;

// The delay from now, the wall clock being `wallMs` into its second, to the next tick of a
// timer of `intervalMs` (whole seconds): `kTickMarginMs` past a whole second. A timer just armed
// takes the first such instant ahead, so its first tick comes within one interval; a tick takes
// the one past the next second, so a tick that came a hair early, or while the wall clock
// stepped, never shows the same second twice.
enum class TTickAim { FromArming, FromTick };
std::int64_t DelayToWholeSecond(std::int64_t intervalMs, std::int64_t wallMs, TTickAim from);

// Other intervals keep a grid of their own; a tick due within this margin of a whole second is
// moved just after it, where its reading of the second is not left to jitter.
inline constexpr std::int64_t kOffTheSecondMarginMs = 10;
std::int64_t DelayOffTheSecond(std::int64_t delayMs, std::int64_t wallMs);
