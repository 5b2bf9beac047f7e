#!/usr/bin/env bash
# Under a window manager that draws frames, the window's outer size, frame included, is the
# form's, and the frame's corner is at the form's place; at scale 2 on the same 1280 x 1024
# screen, the main window and the alarm dialog are moved in to be whole on it.
source "$(dirname "$0")/common.sh"
with_window_manager

# frame WINDOW: "LEFT RIGHT TOP BOTTOM X Y WIDTH HEIGHT": the frame's extents the window manager
# gives, and the client area's place and size; false until the window manager has framed it.
frame() {
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  [[ -n "$extents" ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$left $right $top $bottom $(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')"
}
# placed WINDOW X Y WIDTH HEIGHT: the window is framed, the frame's corner at (X, Y) and its outer
# size WIDTH x HEIGHT; what it is in $seen.
placed() {
  local left right top bottom X Y W H
  read -r left right top bottom X Y W H < <(frame "$1") || return 1
  seen="frame's corner $((X - left)),$((Y - top)), outer size $((W + left + right))x$((H + top + bottom)), client area ${W}x$H"
  [[ "$((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom))" == "$2,$3 $4x$5" ]]
}
# whole WINDOW: the window is framed, and with its frame lies within the screen.
whole() {
  local left right top bottom X Y W H
  read -r left right top bottom X Y W H < <(frame "$1") || return 1
  seen="$((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom))"
  ((X - left >= 0 && Y - top >= 0 && X + W + right <= 1280 && Y + H + bottom <= 1024))
}

seen="no frame"
start dialcolor
w=$(window "Améliorations")
until_true 10 placed "$w" 503 191 322 317 ||
  fail "the frame is not at 503,191 with an outer size of 322x317: $seen"

export QT_SCALE_FACTOR=2
seen="no frame"
start dialwake
w=$(window "Alarme")
until_true 10 whole "$w" || fail "the main window at scale 2 is not whole on the screen: $seen"
click "$w" 350 350 2
d=$(window "Programmation de l'alarme")
seen="no frame"
until_true 10 whole "$d" || fail "the dialog at scale 2 is not whole on the screen: $seen"
echo "frame: ok"
