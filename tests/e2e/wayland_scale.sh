#!/usr/bin/env bash
# Natively on Wayland (a headless sway started here): the output's scale changed from 1 to 2 and
# back while the clock runs. At 2 the clock, on its own subsurface made anew at that scale, is
# drawn at the output's resolution, not a doubled picture, with no hole; its ticks there leave
# nothing behind. Back at 1 it shows what it showed before, pixel for pixel.
source "$(dirname "$0")/sway_clocks.sh"

first="2002-03-05 10:08:30" later="2002-03-05 11:47:12"
one_frozen_clock "$first" # moved by the test
# Where the window stays on the output at either scale (sway keeps a floating window's logical
# place, and the output is 640 x 512 at 2).
sway_do "[pid=${pid_of[dialwake]}] move position 20 20" sway_placed "${pid_of[dialwake]}" "${caption[dialwake]}" 20 20

# beside_button PROGRAM: the clock, its top-left corner under the "afficher" button painted out:
# those pixels are the button's, which the toolkit paints (Qt 6.4 repaints them a shade off once
# the scale has gone to 2 and back, with or without the clock's subsurface).
beside_button() {
  local s=${scale_of[$1]}
  clock "$1" | convert - -fill black -draw "rectangle 0,0 $((11 * s - 1)),$((24 * s - 1))" png:-
}
# scaled_to SCALE: sway's output at that scale, as sway reports it, and the test's crops with it.
scaled_to() {
  sway_do "output HEADLESS-1 scale $1" output_scale HEADLESS-1 "$1"
  scale_of[dialwake]=$1
}
# sharp: the clock at the output's resolution, not a doubled picture.
sharp() {
  clock dialwake >"$sway_dir/at2.png"
  finer=$(finer_than_doubled "$sway_dir/at2.png")
  ((finer > 100))
}

at1=$sway_dir/at1.png at2=$sway_dir/at2.steady.png look=$sway_dir/look.png
until_steady 20 "$at1" beside_button dialwake || fail "the clock never holds still at scale 1"

scaled_to 2
until_true 20 sharp || fail "the clock at scale 2 is a doubled picture: $finer pixels finer"
until_steady 20 "$at2" clock dialwake || fail "the clock never holds still at scale 2"
holes=$(desktop_showing "$at2")
[[ "$holes" == 0 ]] || fail "$holes pixels of the desktop show through the clock at scale 2"
# Its ticks at 2: a later moment, then the first again, drawn over it a strip at a time.
move_clock "$moment" "$later"
until_steady 20 "$sway_dir/later.png" clock dialwake || fail "the clock never holds still on the later moment"
[[ "$(differing_pixels "$at2" "$sway_dir/later.png")" != 0 ]] || fail "the later moment shows the same clock"
move_clock "$moment" "$first"
until_true 10 matches "$at2" "$look" clock dialwake ||
  fail "the ticks at scale 2 left $differing pixels behind"

scaled_to 1
until_true 20 matches "$at1" "$look" beside_button dialwake ||
  fail "the clock back at scale 1 is not what it was: $differing pixels off"
echo "wayland_scale: ok ($finer pixels finer than doubled at 2)"
