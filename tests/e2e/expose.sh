#!/usr/bin/env bash
# Ticks go straight to the window on X11; what the window shows after being covered, partly or
# wholly, or minimised and restored, is what it showed before. The clock is frozen, so every
# tick draws the same hands. Minimised while the time moves on, the window shows the new time
# from its first frame back: never the hands of before, never a dial without hands.
source "$(dirname "$0")/common.sh"
with_window_manager

moment=$(mktemp)
at_exit 'rm -f "$moment"'
move_clock "$moment" "2002-03-05 10:08:30" # frozen there, and moved by the test
faked_time "$bin_dir/dialwake" "$moment"
env "${faked[@]}" "$bin_dir/dialwake" &
pids+=($!)
w=$(window Alarme)
xdotool windowmove --sync "$w" 0 0

# clock: the clock's square, as the screen shows it.
clock() { import -window "$w" -crop 151x151+100+100 +repage png:- 2>/dev/null; }
before=$(mktemp --suffix=.png)
after=$(mktemp --suffix=.png)
at_exit 'rm -f "$before" "$after"'
# The hands, drawn by the ticks: the clock once it holds still across a tick.
until_steady 20 "$before" clock || fail "the clock never holds still on its frozen moment: $differing pixels changed across a tick"
# blue_in FILE: how many of the picture's pixels are the hands' and outline's blue, a third each.
blue_in() { local blue; blue=$(convert "$1" -fill black +opaque "#0000FF" -format "%[fx:mean*w*h]" info:); echo "${blue%.*}"; }
blue=$(blue_in "$before")
((blue > 300)) || fail "no hands to compare: $blue blue pixels"

# same_as_before WHAT: the clock shows what it showed before, once the window manager has
# restacked and the program has served the exposes; the pixels off are told after 10 s.
same_as_before() {
  until_true 10 matches "$before" "$after" clock || expect_eq "$differing" 0 "pixels differing after $1"
}

start dialplain
cover=$(window "${caption[dialplain]}")
xdotool windowmove --sync "$cover" 175 150 windowactivate --sync "$cover" # half the clock
xdotool windowmove --sync "$cover" 800 600
same_as_before "a partial cover"
xdotool windowmove --sync "$cover" 60 60 windowactivate --sync "$cover" # all of it
xdotool windowmove --sync "$cover" 800 600
same_as_before "a whole cover"
xdotool windowminimize --sync "$w"
xdotool windowactivate --sync "$w"
same_as_before "minimised and restored"

# The clock at a later moment, then back at the first one.
later=$(mktemp --suffix=.png)
look=$(mktemp --suffix=.png)
at_exit 'rm -f "$later" "$look"'
move_clock "$moment" "2002-03-05 11:47:12"
until_steady 20 "$later" clock || fail "the clock never holds still on the later moment"
move_clock "$moment" "2002-03-05 10:08:30"
until_true 10 matches "$before" "$after" clock || fail "the clock is not back at its first moment"
# Minimised, the time moves on to the later moment; restored, every look until the later
# moment shows is either not yet drawn (one colour) or the whole clock, never a part of it (the
# hands the ticks draw, sent before the repaint that shows the dial under them).
xdotool windowminimize --sync "$w"
move_clock "$moment" "2002-03-05 11:47:12"
let_time_pass 3 # ticks while nobody sees the clock
xdotool windowactivate --sync "$w"
first_frames() {
  clock >"$look"
  [[ -s "$look" ]] || return 1 # not viewable yet: import reads nothing
  [[ "$(differing_pixels "$before" "$look")" != 0 ]] || fail "restored with the hands of before"
  local blue colours
  blue=$(blue_in "$look")
  colours=$(convert "$look" -format "%k" info:)
  ((colours == 1 || blue > 300)) ||
    fail "restored with part of the clock (the dial without its hands, or hands without the dial): $colours colours, blue $blue"
  [[ "$(differing_pixels "$later" "$look")" == 0 ]]
}
until_true 10 first_frames || fail "the later moment not shown after restoring"

# A running clock, minimised across whole seconds: its ticks there draw nothing, and the one a
# window left out runs again once the window is seen, so the first frame back shows the hands,
# not the dial alone until the next tick. The clock runs on the true time (an offset of 0), so the
# restore can come just after a whole second, where that next tick is furthest. Each look from the
# restore on is either not yet drawn or the whole clock, and the hands show within 0.6 s.
move_clock "$moment" "+0"
running() {
  clock >"$look"
  [[ "$(differing_pixels "$later" "$look")" != 0 && "$(blue_in "$look")" -gt 300 ]]
}
until_true 10 running || fail "the clock does not run on the true time: blue $(blue_in "$look")"
xdotool windowminimize --sync "$w"
let_time_pass 1.5 # a whole second or more that nobody sees, then on to 20 ms past a whole second
let_time_pass "0.$(printf '%03d' $(((1020 - $(date +%s%N) / 1000000 % 1000) % 1000)))"
xdotool windowactivate --sync "$w"
restored=$(date +%s%N)
hands_back() {
  looked=$(date +%s%N) # the look shows the screen at least as late as this
  clock >"$look"
  [[ -s "$look" ]] || return 1
  local blue colours
  blue=$(blue_in "$look")
  colours=$(convert "$look" -format "%k" info:)
  ((colours == 1 || blue > 300)) ||
    fail "restored running, a frame $(((looked - restored) / 1000000)) ms on shows part of the clock (the dial without its hands?): $colours colours, blue $blue"
  ((blue > 300))
}
until_true 10 hands_back || fail "restored running, no hands in 10 s"
took=$(((looked - restored) / 1000000))
((took < 600)) || fail "restored running, the hands shown only $took ms on"
[[ "$(differing_pixels "$later" "$look")" != 0 ]] || fail "restored running, with the hands of 11:47:12"
echo "expose: ok, a running clock's hands $took ms after restoring"
