#!/usr/bin/env bash
# Under a window manager that draws frames, the window's outer size, frame included, is the
# form's, and the frame's corner is at the form's place; at scale 2 on the same 1280 x 1024
# screen, the main window and the alarm dialog are moved in to be whole on it.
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

# whole WINDOW: the window, frame included, lies within the screen.
whole() {
  local extents left right top bottom X Y W H
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  read -r X Y W H < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  ((X - left >= 0 && Y - top >= 0 && X + W + right <= 1280 && Y + H + bottom <= 1024)) ||
    fail "$2 is not whole on the screen: $((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom))"
}
export QT_SCALE_FACTOR=2
start dialwake
w=$(window "Alarme")
sleep 1
whole "$w" "the main window at scale 2"
click "$w" 350 350 2
d=$(window "Programmation de l'alarme")
sleep 1
whole "$d" "the dialog at scale 2"
echo "frame: ok"
