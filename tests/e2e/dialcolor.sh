#!/usr/bin/env bash
# dialcolor on 22 December 2001 at 10:08:30: blue on yellow, with the date below the centre.
source "$(dirname "$0")/common.sh"

start dialcolor "2001-12-22 10:08:30"
w=$(window "${caption[dialcolor]}")
eval "$(xdotool getwindowgeometry --shell "$w")"
expect_eq "$X,$Y ${WIDTH}x$HEIGHT" "503,191 322x317" "window place and size"
# The hands come with the first tick, a second after the first paint.
until_true 20 near "$w" 157 163 "#0000FF" || fail "hour hand"
expect_eq "$(pixel "$w" 175 100)" "#0000FF" "outline"
expect_eq "$(pixel "$w" 175 130)" "#FFFF00" "face"
# dated: the date's caption shows at (146, 199); how many of its pixels are blue in $text.
dated() {
  text=$(import -window "$w" png:- | convert - -crop 64x13+146+199 txt:- | grep -c "#0000FF") || true
  ((text > 30))
}
until_true 10 dated || fail "no date caption at (146, 199): $text blue pixels"
echo "dialcolor: ok"
