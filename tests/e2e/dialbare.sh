#!/usr/bin/env bash
# dialbare: the window at its place, a click on "afficher" and the message box it opens.
source "$(dirname "$0")/common.sh"

start dialbare
w=$(window "${caption[dialbare]}")
eval "$(xdotool getwindowgeometry --shell "$w")"
expect_eq "$X,$Y ${WIDTH}x$HEIGHT" "612,192 358x287" "window place and size"
expect_eq "$(pixel "$w" 175 100)" "#000000" "top of the clock's outline"
expect_eq "$(pixel "$w" 175 175)" "#FFFFFF" "inside of the clock"

click "$w" 73 111 # "afficher"
box=$(window dialbare)
expect_eq "$(box_text "$box")" "P est en position (0,0)" "message"
key Return
until_true 10 no_window dialbare || fail "the box stayed open"
echo "dialbare: ok"
