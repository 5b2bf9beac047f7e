#!/usr/bin/env bash
# Under a window manager that draws frames, the window's outer size, frame included, is the
# form's, and the frame's corner is at the form's place.
source "$(dirname "$0")/common.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
command -v openbox >/dev/null || { echo "no openbox: skipped"; exit 77; }

# A server of its own, so the window manager changes nothing for the other tests.
source "$repo/scripts/xvfb.sh"
start_xvfb
openbox >/dev/null 2>&1 &
wm=$!
trap 'cleanup; kill $wm 2>/dev/null; stop_xvfb' EXIT
sleep 1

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
