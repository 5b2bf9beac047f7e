#!/usr/bin/env bash
# Under a window manager that draws frames, the window's outer size, frame included, is the
# form's, and the frame's corner is at the form's place; at scale 2 on the same 1280 x 1024
# screen, the main window and the alarm dialog are moved in to be whole on it.
source "$(dirname "$0")/common.sh"
with_window_manager

# outer WINDOW: "X Y WIDTH HEIGHT" of the window with the frame the window manager gives it; false
# until the window manager has framed it.
outer() {
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  [[ -n "$extents" ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  xwininfo -id "$1" | awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$2} /Height:/ {h=$2}
    END {print x - l, y - t, w + l + r, h + t + b}'
}
# placed WINDOW X Y WIDTH HEIGHT: the window, framed, is at (X, Y) and WIDTH x HEIGHT with its
# frame; what it is in $seen.
placed() {
  local got
  got=$(outer "$1") || return 1
  seen=$got
  [[ "$seen" == "$2 $3 $4 $5" ]]
}
# whole WINDOW: the window, framed, lies within the screen with its frame; what it is in $seen.
whole() {
  local got X Y W H
  got=$(outer "$1") || return 1
  seen=$got
  read -r X Y W H <<<"$seen"
  ((X >= 0 && Y >= 0 && X + W <= 1280 && Y + H <= 1024))
}

seen="no frame"
start dialcolor
w=$(window "${caption[dialcolor]}")
until_true 10 placed "$w" 503 191 322 317 ||
  fail "the framed window is not at 503 191 and 322 x 317 with its frame: $seen"

export QT_SCALE_FACTOR=2
seen="no frame"
start dialwake
w=$(window "${caption[dialwake]}")
until_true 10 whole "$w" || fail "the main window at scale 2 is not whole on the screen: $seen"
click "$w" 350 350 2
d=$(window "$dialog_caption")
seen="no frame"
until_true 10 whole "$d" || fail "the dialog at scale 2 is not whole on the screen: $seen"
echo "frame: ok"
