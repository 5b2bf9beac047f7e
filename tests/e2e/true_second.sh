#!/usr/bin/env bash
# Two clocks started half a second apart show the same second at every moment away from the
# whole second: their ticks follow the wall clock, not the moment each one started.
source "$(dirname "$0")/common.sh"
watch=${2:?usage: $0 BIN_DIR SECOND_WATCH}

start dialplain
first=$(window "Horloge simple")
xdotool windowmove "$first" 0 0
# Half a second later, into the middle of the next second: the offset is what is under test.
let_time_pass "0.$(printf '%03d' $(((1500 - $(date +%s%N) / 1000000 % 1000) % 1000)))"
start dialplain
# second_window: the second clock's window, if it has one yet.
second_window() {
  local w
  w=$(for p in "${pids[@]:1}"; do xdotool search --onlyvisible --pid "$p" --name '^Horloge simple$'; done 2>/dev/null | head -n 1)
  [[ -n "$w" ]] && echo "$w"
}
second=$(until_true 30 second_window) || fail "the second clock has no window"
xdotool windowmove "$second" 400 0
# Both past their first tick: the hands, black, at the clock's centre.
for w in "$first" "$second"; do
  until_true 20 near "$w" 175 175 "#000000" || fail "no hands on window $w"
done

out=$("$watch" same 8 "$first" "$second" 100 100 151 151) || fail "the clocks disagreed: $out"
echo "true second: $out"
