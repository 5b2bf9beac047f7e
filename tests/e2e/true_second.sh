#!/usr/bin/env bash
# Two clocks started half a second apart show the same second at every moment away from the
# whole second: their ticks follow the wall clock, not the moment each one started. And the hands
# move as the true second comes, as one who looks at the clock beside a wall clock sees them: never
# before it, never 20 ms or more after it, once in every second.
source "$(dirname "$0")/common.sh"
watch=${2:?usage: $0 BIN_DIR SECOND_WATCH}

start dialplain
first=$(window "${caption[dialplain]}")
xdotool windowmove "$first" 0 0
# Half a second later, into the middle of the next second: the offset is what is under test.
let_time_pass "0.$(printf '%03d' $(((1500 - $(date +%s%N) / 1000000 % 1000) % 1000)))"
start dialplain
second=$(window_of "${pids[1]}" "${caption[dialplain]}") || fail "the second clock has no window"
xdotool windowmove "$second" 400 0
# Both past their first tick: the hands, black, at the clock's centre.
for w in "$first" "$second"; do
  until_true 20 near "$w" "$clock_x" "$clock_y" "#000000" || fail "no hands on window $w"
done

out=$("$watch" same 8 "$first" "$second" 100 100 151 151) || fail "the clocks disagreed: $out"
echo "true second: $out"
for w in "$first" "$second"; do
  out=$("$watch" delay 6 "$w" 100 100 151 151) || fail "window $w: $out"
  read -r max early missed doubled < <(sed -E 's/.*median -?[0-9]+ max (-?[0-9]+) min (-?[0-9]+).*missed ([0-9]+) doubled ([0-9]+).*/\1 \2 \3 \4/' <<<"$out")
  ((early >= 0 && max < 20 && missed == 0 && doubled == 0)) ||
    fail "window $w against the true second: $out"
  echo "true second, window $w: $out"
done
