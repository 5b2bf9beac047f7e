#!/usr/bin/env bash
# At fractional scales (1.25 and 1.5, where the ticks go through the toolkit's repaint) what the
# screen shows of a clock after a minute of ticks is what a full repaint of it shows: no piece of
# an old hand or date stays behind. The clocks run from a few seconds past a minute to past the
# next one, then their time is frozen, so that the picture before and after the repaint is the
# same moment.
source "$(dirname "$0")/frozen_clock.sh"
move_clock "$moment" "@2002-03-05 10:08:08" # read again at every call: frozen later by rewriting it

declare -A window_of scale_of
x=0 y=0
for scale in 1.25 1.5; do
  for program in dialplain dialcolor; do
    faked_time "$bin_dir/$program" "$moment"
    env QT_SCALE_FACTOR="$scale" "${faked[@]}" "$bin_dir/$program" &
    pids+=($!)
    w=$(window_of "${pids[-1]}" "${caption[$program]}")
    xdotool windowmove --sync "$w" "$x" "$y"
    window_of[$program@$scale]=$w
    scale_of[$program@$scale]=$scale
    x=$((x + 620))
    ((x > 620)) && { x=0; y=$((y + 480)); }
  done
done

let_time_pass 65 # past 10:09, the minute hand moved, every hand over many strips
move_clock "$moment" "2002-03-05 10:09:20" # frozen: the ticks now draw the same hands each time

# clock NAME: the clock's square as the screen shows it (its device pixels, the last partial
# one left out).
clock() {
  local s=${scale_of[$1]} side origin
  side=$(awk -v s="$s" 'BEGIN { print int(151 * s) }')
  origin=$(awk -v s="$s" 'BEGIN { print int(100 * s + 0.5) }')
  import -window "${window_of[$1]}" -crop "${side}x${side}+$origin+$origin" +repage png:- 2>/dev/null
}
# A tick of the frozen moment on the screen: each clock holds still across a tick.
for name in "${!window_of[@]}"; do
  until_steady 20 "$shots/$name.before.png" clock "$name" || fail "$name never holds still on its frozen moment: $differing pixels changed across a tick"
done
for name in "${!window_of[@]}"; do xdotool windowminimize --sync "${window_of[$name]}"; done
for name in "${!window_of[@]}"; do xdotool windowactivate --sync "${window_of[$name]}"; done
# The repaint, and a tick after it: each clock as it was before, or the pixels off at the end.
for name in "${!window_of[@]}"; do
  until_true 20 matches "$shots/$name.before.png" "$shots/$name.after.png" clock "$name" ||
    fail "pixels of $name left behind by the ticks: $differing differ from a full repaint after 20 s"
done
echo "fractional: ok"
