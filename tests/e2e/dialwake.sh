#!/usr/bin/env bash
# dialwake as a person uses it: double-click the clock, confirm the proposed (past) minute and
# be refused, type the next minute and a label, confirm, and get the label when it comes.
source "$(dirname "$0")/common.sh"

start dialwake "2002-03-05 10:15:30"
w=$(window "${caption[dialwake]}")
# Running: the hands, blue, at the clock's centre from the first tick on.
until_true 20 near "$w" "$clock_x" "$clock_y" "#0000FF" || fail "the clock does not run"
click "$w" "$clock_x" "$clock_y" 2
d=$(window "$dialog_caption")
eval "$(xdotool getwindowgeometry --shell "$d")"
expect_eq "${WIDTH}x$HEIGHT" "351x121" "dialog size"

click "$d" "$ok_x" "$ok_y" # Ok, with 10:15 proposed
box=$(window dialwake)
expect_eq "$(box_text "$box")" "Alarme incorrecte !" "refusal"
key Return
until_true 10 no_window dialwake || fail "Return did not close the refusal"

# From the date, one Tab to the time; the hour and the minute typed; one Tab to the label,
# pasted there.
label='Réveil <b>thé</b> & co'
click "$d" 100 18 # the date picker
key Tab
type_in "1016"
key Tab
paste_in "$label"
click "$d" "$ok_x" "$ok_y" # Ok
until_true 10 no_window "$dialog_caption" || fail "the dialog stayed open"

box=$(window dialwake 45) # the alarm, at 10:16
expect_eq "$(box_text "$box")" "$label" "alarm message"
echo "dialwake: ok"
