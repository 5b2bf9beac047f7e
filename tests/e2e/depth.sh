#!/usr/bin/env bash
# What reaches the screen is the same at every depth of X display: dialwake's main window
# (captions, buttons, the clock's face), a message box and the alarm dialog, on servers of their
# own at depths 24, 16 and 30 under a window manager. At depth 16 each is depth 24's picture with
# every colour cut to 16 bits, pixel for pixel; at 30 it is depth 24's within a quarter of a
# colour's range (Qt blends the style's rounded edges and smoothed text in 10 bits there, up to
# 64 levels of 256 apart), where a misplaced glyph is all of it. On a depth-16 server without
# Composite, which offers no 32-bit visual, the captions are smoothed: every dark pixel is within
# two pixels of depth 24's.
source "$(dirname "$0")/common.sh"
command -v openbox >/dev/null || skip_setup "no openbox"
[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"
source "$(dirname "$0")/../../scripts/xvfb.sh"

shots=$(mktemp -d)
at_exit stop_xvfb
at_exit 'rm -rf "$shots"'

# start_xvfb's server, without Composite when $no_composite is set; exec, so that its process is
# the one start_xvfb stops.
Xvfb() { exec Xvfb ${no_composite:+-extension Composite} "$@"; }

# inside WINDOW: the window's inside as the screen shows it, as PNG.
inside() {
  local X Y W H
  read -r X Y W H < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  import -window root -crop "${W}x$H+$X+$Y" +repage png:- 2>/dev/null
}
focused() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# shoot NAME DEPTH: dialwake at 10:08:30 on a server of that depth; the main window, the message
# box of "afficher" and the alarm dialog, focus on "annuler" (no blinking cursor), in
# $shots/NAME-main.png, -box.png and -dialog.png.
shoot() {
  XVFB_SCREEN=1280x1024x$2 start_xvfb
  start_window_manager
  pids=("$manager")
  faked_time "$bin_dir/dialwake" "2002-03-05 10:08:30" # frozen there
  env "${faked[@]}" "$bin_dir/dialwake" &
  pids+=($!)
  local w box dialog
  w=$(window Alarme 60) || fail "dialwake has no window at depth $2"
  until_steady 20 "$shots/$1-main.png" inside "$w" || fail "the main window never holds still ($1): $differing pixels changed across a tick"
  click "$w" 73 111 # "afficher"
  box=$(window dialwake)
  until_steady 20 "$shots/$1-box.png" inside "$box" || fail "the box never holds still ($1): $differing pixels changed across a tick"
  focused "$box"
  key Return
  until_true 10 no_window dialwake || fail "Return did not close the box ($1)"
  click "$w" "$clock_x" "$clock_y" 2
  dialog=$(window "$dialog_caption")
  focused "$dialog"
  key shift+Tab
  until_steady 20 "$shots/$1-dialog.png" inside "$dialog" || fail "the dialog never holds still ($1): $differing pixels changed across a tick"
  cleanup
  pids=()
  stop_xvfb
}

# samples FILE: each pixel's red, green and blue, 16 bits each, a pixel a line.
samples() { convert "$1" -depth 16 -endian MSB rgb:- | od -An -v -tu2 --endian=big -w6; }
# off A B RED GREEN BLUE LEVELS: the pixels of A and B that differ by more than LEVELS once each
# channel is cut to that many bits (the server's and Qt's way to fewer bits: the low ones go).
off() {
  paste -d' ' <(samples "$1") <(samples "$2") |
    awk -v r="$3" -v g="$4" -v b="$5" -v levels="$6" '
      function apart(x, y, bits,  d) {
        d = int(x / 2 ^ (16 - bits)) - int(y / 2 ^ (16 - bits))
        return d > levels || -d > levels
      }
      apart($1, $4, r) || apart($2, $5, g) || apart($3, $6, b) { n++ }
      END { print n + 0 }'
}
# stray A B REACH: B's dark pixels further than REACH pixels from any of A's.
stray() {
  convert "$2" -colorspace Gray -threshold 50% -negate \
    \( "$1" -colorspace Gray -threshold 50% -morphology Erode "Square:$3" \) \
    -compose Multiply -composite -format "%[fx:round(mean*w*h)]" info:
}

shoot 24 24
shoot 16 16
shoot 30 30
no_composite=1 shoot 16-no-composite 16
for window in main box dialog; do
  reference=$shots/24-$window.png
  expect_eq "$(off "$reference" "$shots/16-$window.png" 5 6 5 0)" 0 "$window: pixels off at depth 16"
  expect_eq "$(off "$reference" "$shots/30-$window.png" 8 8 8 64)" 0 "$window: pixels off at depth 30"
  expect_eq "$(stray "$reference" "$shots/16-no-composite-$window.png" 2)" 0 \
    "$window: dark pixels out of place at depth 16 without Composite"
done
echo "depth: ok"
