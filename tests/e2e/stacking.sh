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
# button_settled WINDOW SCALE NAME: the button shows, 0.3 s on, what $shots/NAME.before.png holds;
# if not, that picture is replaced by the newer one.
button_settled() {
  sleep 0.3
  button "$1" "$2" >"$shots/$3.again.png"
  [[ "$(differing_pixels "$shots/$3.before.png" "$shots/$3.again.png")" == 0 ]] && return 0
  mv "$shots/$3.again.png" "$shots/$3.before.png"
  return 1
}

for scale in 1 2; do
  for program in dialbare dialwake; do
    name=$program@$scale
    echo "@2002-03-05 10:08:54" >"$moment" # running: the minute hand moves within seconds
    faked_time "$bin_dir/$program" "$moment"
    env QT_SCALE_FACTOR="$scale" "${faked[@]}" "$bin_dir/$program" &
    pids=("$!")
    w=$(window "${caption[$program]}" 20)
    xdotool windowmove --sync "$w" 0 0 windowactivate --sync "$w"
    sleep 1.5 # the first paint, and a tick; then as long as the button still changes
    button "$w" "$scale" >"$shots/$name.before.png"
    until_true 6 button_settled "$w" "$scale" "$name" || true

    click "$w" $((175 * scale)) $((175 * scale))
    until_true 5 framed "$w" "$scale" || fail "$name: no focus frame after a click on the clock"
    button "$w" "$scale" >"$shots/$name.focused.png"
    same "$shots/$name.before.png" "$shots/$name.focused.png" "$name: button pixels, clock focused"

    xdotool key Tab # on to the first button
    until_true 5 unframed "$w" "$scale" || fail "$name: the focus frame stayed after Tab"
    button "$w" "$scale" >"$shots/$name.left.png"
    same "$shots/$name.before.png" "$shots/$name.left.png" "$name: button pixels, focus left"

    sleep 8 # past 10:09: the minute hand moved, and a few ticks more
    echo "2002-03-05 10:09:04" >"$moment" # frozen: every tick now draws the same hands
    sleep 2.5
    button "$w" "$scale" >"$shots/$name.ticked.png"
    same "$shots/$name.before.png" "$shots/$name.ticked.png" "$name: button pixels after ticks"
    clock "$w" "$scale" >"$shots/$name.clock.png"

    xdotool windowminimize --sync "$w"
    xdotool windowactivate --sync "$w"
    sleep 2.5 # the repaint, and a tick after it
    clock "$w" "$scale" >"$shots/$name.repainted.png"
    same "$shots/$name.clock.png" "$shots/$name.repainted.png" "$name: clock pixels against a repaint"
    button "$w" "$scale" >"$shots/$name.repainted-button.png"
    same "$shots/$name.before.png" "$shots/$name.repainted-button.png" \
      "$name: button pixels after a repaint"

    cleanup
    pids=()
  done
done
echo "stacking: ok"
