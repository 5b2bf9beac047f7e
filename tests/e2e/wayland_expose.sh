#!/usr/bin/env bash
# Natively on Wayland (a headless sway started here): the clock shows through a subsurface of its
# own; hidden by the compositor (sent to the scratchpad, where sway withholds its frame
# callbacks), it commits nothing to the compositor while its ticks go on; shown again after the
# time has moved on, it shows the new time, no hand of before left: the clock is frozen, and a
# tick draws only what changed since the last one drawn. Hidden again while it runs, shown again,
# its first frame back shows the hands at the present time. Moved to a workspace not shown, where
# the toolkit still takes the window as exposed, its own subsurface tells it is unseen.
source "$(dirname "$0")/sway_clocks.sh"

one_frozen_clock "2002-03-05 10:08:30" WAYLAND_DEBUG=1 # moved by the test

# The clock at its first moment, at a later one, and back at the first: the two pictures the
# clock shows after it is shown again.
before=$sway_dir/before.png later=$sway_dir/later.png look=$sway_dir/look.png
until_steady 20 "$before" clock dialwake || fail "the clock never holds still on its frozen moment"
move_clock "$moment" "2002-03-05 11:47:12"
until_steady 20 "$later" clock dialwake || fail "the clock never holds still on the later moment"
[[ "$(differing_pixels "$before" "$later")" != 0 ]] || fail "the two moments show the same clock"
move_clock "$moment" "2002-03-05 10:08:30"
until_true 10 matches "$before" "$look" clock dialwake || fail "the clock is not back at its first moment: $differing pixels off"

# The clock's ticks reach the compositor on a subsurface of the window's, not through the
# toolkit's repaint of the window.
grep -Eq 'wl_subcompositor[@#][0-9]+\.get_subsurface\(' "$sway_dir/dialwake.log" ||
  fail "the clock has no subsurface of its own"

# commits: how many surface commits the program has sent so far.
commits() { grep -c 'wl_surface[@#][0-9]*\.commit(' "$sway_dir/dialwake.log" || true; }
# hidden: sway shows the window nowhere.
hidden() { [[ "$(field "$(sway_node "${pid_of[dialwake]}" "${caption[dialwake]}")" 'v["visible"]')" == False ]]; }
as_user swaymsg "[pid=${pid_of[dialwake]}] move scratchpad" >/dev/null
until_true 10 hidden || fail "sway did not hide the window"
# The clock takes its window as unseen once the frame it asked for with its last commit is half a
# second late.
# From then on the clock runs, its second hand moving at each tick, and nothing reaches the
# compositor; then it stops at the later moment.
let_time_pass 1
move_clock "$moment" "@2002-03-05 11:46:40"
hidden_commits=$(commits)
let_time_pass 3
[[ "$(commits)" == "$hidden_commits" ]] ||
  fail "$(($(commits) - hidden_commits)) commits in the 3 s of ticks the window was hidden"
echo "commits: $hidden_commits while shown, none in 3 s of ticks hidden"
move_clock "$moment" "2002-03-05 11:47:12"
let_time_pass 1.5 # a tick at the later moment

as_user swaymsg "[pid=${pid_of[dialwake]}] scratchpad show" >/dev/null
# Sway shows the last picture it was given until the program's first frame back, which shows the
# later moment.
until_true 10 matches "$later" "$look" clock dialwake ||
  fail "the later moment is not shown after the window came back: $differing pixels off"

# Hidden at the later moment, the clock runs on the true time (an offset of 0) across whole
# seconds; shown again just after a whole second, the tick its hidden window left out runs again
# once the window is seen: every look shows the whole clock (the picture of before, which sway
# keeps, or the present one), never the dial alone until the next tick, and the present one within
# 0.6 s.
# blue_in FILE: how much of the picture is the hands' and outline's blue (the dial alone: 249).
blue_in() { local blue; blue=$(convert "$1" -fill black +opaque "#0000FF" -format "%[fx:mean*w*h]" info:); echo "${blue%.*}"; }
(($(blue_in "$later") > 300)) || fail "no hands at the later moment: blue $(blue_in "$later")"
# glance: the clock's square where it was shown last, quicker than clock (at scale 1, the layout's
# pixels are the output's); when that look was taken in $glanced, in ns.
crop=$(crop_of dialwake 100 100 151 151)
IFS='x+' read -r cw ch cx cy <<<"$crop"
glance() { glanced=$(date +%s%N) && as_user grim -g "$cx,$cy ${cw}x$ch" -t png -; }
matches "$later" "$look" glance || fail "a glance is not the clock's square: $differing pixels off"
as_user swaymsg "[pid=${pid_of[dialwake]}] move scratchpad" >/dev/null
until_true 10 hidden || fail "sway did not hide the window again"
move_clock "$moment" "+0"
let_time_pass 1.5 # a whole second or more that nobody sees, then on to 20 ms past a whole second
let_time_pass "0.$(printf '%03d' $(((1020 - $(date +%s%N) / 1000000 % 1000) % 1000)))"
as_user swaymsg "[pid=${pid_of[dialwake]}] scratchpad show" >/dev/null
shown=$(date +%s%N)
hands_back() {
  glance >"$look"
  local blue
  blue=$(blue_in "$look")
  ((blue > 300)) ||
    fail "shown again running, a frame $(((glanced - shown) / 1000000)) ms on shows part of the clock (the dial without its hands?): blue $blue"
  [[ "$(differing_pixels "$later" "$look")" != 0 ]]
}
until_true 10 hands_back || fail "shown again running, the clock still at the later moment 10 s on"
took=$(((glanced - shown) / 1000000))
[[ "$(crop_of dialwake 100 100 151 151)" == "$crop" ]] || fail "shown again elsewhere: the glances looked at the wrong place"
((took < 600)) || fail "shown again running, the present time shown only $took ms on"
echo "wayland_expose: a running clock's hands $took ms after it is shown again"

# Moved while another window has the focus to a workspace not shown, the window gets no configure
# from sway: the toolkit commits nothing, so it asks for no frame and takes its window as exposed
# still. Only the frames the clock's own subsurface asks for now and then are withheld, and by
# them alone the clock takes its window as unseen: its ticks then commit nothing there.
spawn_as_user "$bin_dir/dialplain" 2>"$sway_dir/dialplain.log"
running+=($!)
other=$!
focused() { local node; node=$(sway_node "$other" "${caption[dialplain]}") && [[ "$(field "$node" 'v["focused"]')" == True ]]; }
until_true 30 focused || fail "dialplain does not have the focus"
# Floating, both windows open at the output's centre: dialplain, above, would cover dialwake, and
# a compositor that withholds its frames from a surface nobody sees (sway 1.10 does, 1.7 not)
# would leave the clock unseen on workspace 1 too. Dialplain goes to the top-left corner, clear.
as_user swaymsg "[pid=$other] move position 0 0" >/dev/null
apart() {
  local mine theirs
  mine=$(sway_node "${pid_of[dialwake]}" "${caption[dialwake]}") && theirs=$(sway_node "$other" "${caption[dialplain]}") &&
    python3 -c 'import json, sys
a, b = (json.loads(n)["rect"] for n in sys.argv[1:])
sys.exit(a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and
         a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"])' "$mine" "$theirs"
}
until_true 10 apart || fail "dialplain still covers dialwake"
# surfaces: the toolkit's surface of the window and the clock's subsurface, as the program made
# the last subsurface.
read -r own toolkit < <(grep -E 'wl_subcompositor[@#][0-9]+\.get_subsurface\(' "$sway_dir/dialwake.log" |
  tail -n 1 | sed -E 's/.*wl_surface[@#]([0-9]+), wl_surface[@#]([0-9]+)\).*/\1 \2/')
commits_of() { grep -Ec "wl_surface[@#]$1\.commit\(" "$sway_dir/dialwake.log" || true; }
# Moved at the later moment. There the first tick, at the first moment, still commits: its frame
# is withheld, and that picture is the one sway keeps. Then the clock runs, and stops.
move_clock "$moment" "2002-03-05 11:47:12"
until_true 10 matches "$later" "$look" glance || fail "the clock is not at the later moment: $differing pixels off"
as_user swaymsg "[pid=${pid_of[dialwake]}] move container to workspace 2" >/dev/null
until_true 10 hidden || fail "sway did not hide the window on workspace 2"
toolkit_commits=$(commits_of "$toolkit")
move_clock "$moment" "@2002-03-05 11:46:40"
# The subsurface asks for a frame only every few seconds: within that and half a second more, its
# ticks stop going out.
quiet() {
  local before
  before=$(commits)
  let_time_pass 1.2
  [[ "$(commits)" == "$before" ]]
}
until_true 10 quiet || fail "the clock still commits 10 s after it went to a workspace not shown"
hidden_commits=$(commits) own_before=$(commits_of "$own")
let_time_pass 3
[[ "$(commits)" == "$hidden_commits" ]] ||
  fail "$(($(commits) - hidden_commits)) commits in the 3 s of ticks the window was on a workspace not shown ($(($(commits_of "$own") - own_before)) of the subsurface)"
[[ "$(commits_of "$toolkit")" == "$toolkit_commits" ]] ||
  fail "the toolkit committed on workspace 2 (it may have taken the window as unexposed itself): the test tells nothing"
# Back on the true time, just after a whole second: the subsurface's frames come again, and its
# first frame shows the present moment, hands and all, within 0.6 s, before the next tick.
move_clock "$moment" "+0"
let_time_pass "0.$(printf '%03d' $(((1020 - $(date +%s%N) / 1000000 % 1000) % 1000)))"
own_hidden=$(commits_of "$own")
as_user swaymsg "[pid=${pid_of[dialwake]}] move container to workspace 1" >/dev/null
shown=$(date +%s%N)
back() {
  glance >"$look"
  [[ "$(differing_pixels "$before" "$look")" != 0 ]] || return 1 # the picture sway kept
  (($(blue_in "$look") > 300)) ||
    fail "back on workspace 1, a frame $(((glanced - shown) / 1000000)) ms on shows part of the clock: blue $(blue_in "$look")"
}
until_true 10 back || fail "back on workspace 1, the clock still at the first moment 10 s on"
took=$(((glanced - shown) / 1000000))
[[ "$(crop_of dialwake 100 100 151 151)" == "$crop" ]] || fail "back elsewhere: the glances looked at the wrong place"
((took < 600)) || fail "back on workspace 1, the present time shown only $took ms on"
(($(commits_of "$own") > own_hidden)) || fail "back on workspace 1, the subsurface committed nothing"
echo "wayland_expose: ok, none of $hidden_commits commits on a workspace not shown, the present $took ms after it is back"
