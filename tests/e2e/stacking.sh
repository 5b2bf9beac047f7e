#!/usr/bin/env bash
# The "afficher" button lies over the clock's top-left corner, and ticks and the focus frame go
# straight to the window on X11: at scale 1 and 2 the button's pixels stay what they were with
# the clock focused, after the focus leaves and after the minute hand moves, and the clock shows
# what a full repaint of it shows.
source "$(dirname "$0")/frozen_clock.sh"

# crop WINDOW SCALE X Y WIDTH HEIGHT: a logical rectangle of the window, as the screen shows it.
crop() {
  local s=$2
  import -window "$1" -crop "$(($5 * s))x$(($6 * s))+$(($3 * s))+$(($4 * s))" +repage png:- 2>/dev/null
}
button() { crop "$1" "$2" 36 99 75 25; }
clock() { crop "$1" "$2" 100 100 151 151; }
same() {
  local differing
  differing=$(differing_pixels "$1" "$2")
  expect_eq "$differing" 0 "$3"
}
# framed WINDOW SCALE: whether the focus frame shows, from a dot of the clock's top edge in the
# corner, away from the dial: black there, the form's grey without the frame.
framed() { [[ "$(pixel "$1" $((250 * $2)) $((100 * $2)))" == "#000000" ]]; }
unframed() { ! framed "$@"; }

for scale in 1 2; do
  for program in dialbare dialwake; do
    name=$program@$scale
    move_clock "$moment" "@2002-03-05 10:08:54" # running: the minute hand moves within seconds
    faked_time "$bin_dir/$program" "$moment"
    env QT_SCALE_FACTOR="$scale" "${faked[@]}" "$bin_dir/$program" &
    pids=("$!")
    w=$(window "${caption[$program]}")
    xdotool windowmove --sync "$w" 0 0 windowactivate --sync "$w"
    # The first paint, and ticks: the button's pixels once they hold still across a tick.
    until_steady 20 "$shots/$name.before.png" button "$w" "$scale" ||
      fail "$name: the button's pixels never hold still: $differing changed across a tick"

    click "$w" $((clock_x * scale)) $((clock_y * scale))
    until_true 10 framed "$w" "$scale" || fail "$name: no focus frame after a click on the clock"
    button "$w" "$scale" >"$shots/$name.focused.png"
    same "$shots/$name.before.png" "$shots/$name.focused.png" "$name: button pixels, clock focused"

    xdotool key Tab # on to the first button
    until_true 10 unframed "$w" "$scale" || fail "$name: the focus frame stayed after Tab"
    button "$w" "$scale" >"$shots/$name.left.png"
    same "$shots/$name.before.png" "$shots/$name.left.png" "$name: button pixels, focus left"

    let_time_pass 8 # past 10:09: the minute hand moved, and a few ticks more
    move_clock "$moment" "2002-03-05 10:09:04" # frozen: every tick now draws the same hands
    # A tick of the frozen moment on the screen: the clock holds still across a tick.
    until_steady 20 "$shots/$name.clock.png" clock "$w" "$scale" ||
      fail "$name: the clock never holds still on its frozen moment: $differing pixels changed across a tick"
    button "$w" "$scale" >"$shots/$name.ticked.png"
    same "$shots/$name.before.png" "$shots/$name.ticked.png" "$name: button pixels after ticks"

    xdotool windowminimize --sync "$w"
    xdotool windowactivate --sync "$w"
    # The repaint, and a tick after it: the clock as it was before, or the pixels off at the end.
    until_true 20 matches "$shots/$name.clock.png" "$shots/$name.repainted.png" clock "$w" "$scale" ||
      fail "$name: clock pixels against a repaint: $differing pixels differ after 20 s"
    button "$w" "$scale" >"$shots/$name.repainted-button.png"
    same "$shots/$name.before.png" "$shots/$name.repainted-button.png" \
      "$name: button pixels after a repaint"

    cleanup
    pids=()
  done
done
echo "stacking: ok"
