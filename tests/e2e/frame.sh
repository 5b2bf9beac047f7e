#!/usr/bin/env bash
# Under a window manager that draws frames, the window's outer size, frame included, is the
# form's, and the frame's corner is at the form's place.
source "$(dirname "$0")/common.sh"
with_window_manager

start dialcolor
w=$(window "Améliorations")
sleep 1
extents=$(xprop -id "$w" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
IFS=, read -r left right top bottom <<<"$extents"
read -r X Y client < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w "x" h}')
expect_eq "$((X - left)),$((Y - top))" "503,191" "frame's corner"
expect_eq "$client" "$((322 - left - right))x$((317 - top - bottom))" "client area inside a 322 x 317 frame"
echo "frame: ok"
