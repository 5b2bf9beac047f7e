#!/usr/bin/env bash
# Under a window manager (openbox): the alarm dialog offers no minimise or maximise, and comes
# back with the main window if minimised all the same; an alarm that fires while the window is
# minimised, or covered by another window, brings the window forward with its box over it; the
# box is wide enough for its caption.
source "$(dirname "$0")/common.sh"
with_window_manager

# Outputs are read whole before matching: grep -q closing the pipe early fails it (pipefail).
viewable() { [[ "$(xwininfo -id "$1")" == *"Map State: IsViewable"* ]]; }
hidden() { ! viewable "$1"; }

# Two alarm clocks: one will be minimised, the other covered.
start dialwake "2002-03-05 10:15:10" # time to set it, also on a loaded machine
minimised_pid=${pids[-1]}
minimised=$(window_of "$minimised_pid" Alarme)
xdotool windowmove "$minimised" 0 0

# The dialog: no minimise, no maximise; minimised anyway, it returns with the main window.
click "$minimised" "$clock_x" "$clock_y" 2
d=$(window_of "$minimised_pid" "$dialog_caption")
hints=($(xprop -id "$d" _MOTIF_WM_HINTS | grep -o '0x[0-9a-f]*'))
flags=${hints[0]:-0} functions=${hints[1]:-0}
((flags & 1)) || fail "the dialog's window states no functions"
((!(functions & 8) && !(functions & 16))) || fail "the dialog allows minimise or maximise: $functions"
[[ "$(xprop -id "$d" _NET_WM_ALLOWED_ACTIONS)" == *MAXIMIZE* ]] && fail "the dialog can be maximised"
xdotool windowminimize --sync "$d"
xdotool windowactivate --sync "$minimised" 2>/dev/null || xdotool windowmap "$minimised"
until_true 10 viewable "$d" || fail "the dialog did not come back with its window"
click "$d" 237 100 # annuler
set_alarm "$minimised" "$minimised_pid" Lever

start dialwake "2002-03-05 10:15:10" # time to set it, also on a loaded machine
covered_pid=${pids[-1]}
covered=$(window_of "$covered_pid" Alarme)
xdotool windowmove "$covered" 600 0
set_alarm "$covered" "$covered_pid" Lever
start dialplain
cover=$(window "${caption[dialplain]}")
xdotool windowmove --sync "$cover" 600 0
xdotool windowactivate --sync "$cover"
stacked_above "$cover" "$covered" || fail "the cover is not above the clock"

xdotool windowminimize --sync "$minimised"
until_true 10 hidden "$minimised" || fail "the window did not minimise"

# The alarms, at 10:16.
box=$(window_of "$minimised_pid" dialwake 70)
viewable "$minimised" || fail "the minimised window did not come back for its alarm"
viewable "$box" || fail "the alarm's box is not shown"
eval "$(xdotool getwindowgeometry --shell "$box")"
((WIDTH >= 150)) || fail "the box is too narrow for its caption: $WIDTH"
expect_eq "$(box_text "$box")" "Lever" "alarm message"

box=$(window_of "$covered_pid" dialwake 30)
viewable "$box" || fail "the covered window's alarm box is not shown"
stacked_above "$covered" "$cover" || fail "the covered window did not come above its cover"
stacked_above "$box" "$cover" || fail "the box is below the cover"
echo "alarm_forward: ok"
