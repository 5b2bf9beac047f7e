#!/usr/bin/env bash
# Natively on Wayland outputs at scales 1.25 and 1.5 (a headless sway started here), where the
# toolkit and the compositor speak the fractional-scale protocol: the window takes a size whole
# in device pixels, so that where the compositor places it on whole device pixels too, the clock
# reaches the screen pixel for pixel: its face shows the drawing's two colours and no blend of
# them. After a minute of ticks the clock shows no hole and is what a full repaint of it shows.
# Skipped where the protocol is not spoken (the toolkit before 6.5, sway before 1.8).
bin_dir=${1:?usage: $0 BIN_DIR}
here=$(dirname "$0")
source "$here/sway.sh"

[[ -n "$(faketime_lib)" ]] || { echo "no libfaketime: skipped"; exit 77; }

# Outputs whose logical sizes are whole (1200 / 1.25 = 960, 1200 / 1.5 = 800): a capture of
# them is not resampled by grim. The desktop behind the windows is magenta.
start_sway 2 <<'EOF'
xwayland disable
output HEADLESS-1 mode 1200x960 position 0 0 scale 1.25 bg #FF00FF solid_color
output HEADLESS-2 mode 1200x960 position 960 0 scale 1.5 bg #FF00FF solid_color
workspace 1 output HEADLESS-1
workspace 2 output HEADLESS-2
default_border none
default_floating_border none
for_window [app_id="^dial"] floating enable
assign [app_id="^dialcolor$"] workspace 1
assign [app_id="^dialplain$"] workspace 2
EOF
running=()
trap 'kill "${running[@]}" 2>/dev/null; stop_sway' EXIT
bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialplain)
moment=$sway_dir/moment
echo "@2002-03-05 10:08:08" >"$moment" # read again at every call: frozen later by rewriting it
chmod 644 "$moment"

declare -A pid_of output_of=([dialcolor]=HEADLESS-1 [dialplain]=HEADLESS-2)
declare -A scale_of=([dialcolor]=1.25 [dialplain]=1.5) left_of=([dialcolor]=0 [dialplain]=960)
for program in dialcolor dialplain; do
  faked_time "$bin_dir/$program" "$moment"
  spawn_as_user "${faked[@]}" WAYLAND_DEBUG=1 "$bin_dir/$program" 2>"$sway_dir/$program.log"
  running+=($!)
  pid_of[$program]=$!
done

# device EXPRESSION SCALE: a logical length at the scale, in device pixels; empty when not whole.
device() { python3 -c 'v = eval(__import__("sys").argv[1]) * float(__import__("sys").argv[2]); print(round(v) if abs(v - round(v)) < 1e-6 else "")' "$1" "$2"; }

# sized PROGRAM SCALE: the compositor has told the program its scale, and its window's size (in
# size) is whole in device pixels at it.
sized() {
  grep -q 'preferred_scale(' "$sway_dir/$1.log" || return 1
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}") || fail "no window of $1"
  width=$(field "$node" 'n["rect"]["width"]')
  height=$(field "$node" 'n["rect"]["height"]')
  size="$width x $height"
  [[ -n "$(device "$width" "$2")" && -n "$(device "$height" "$2")" ]]
}

# Each window, once the compositor has told it its scale, takes a size whole in device pixels.
for program in dialcolor dialplain; do
  s=${scale_of[$program]}
  whole=""
  until_true 10 sized "$program" "$s" && whole=$size
  if ! grep -q 'preferred_scale(' "$sway_dir/$program.log"; then
    echo "the toolkit or the compositor does not speak the fractional-scale protocol: skipped"
    exit 77
  fi
  [[ -n "$whole" ]] || fail "$program at $s: $size is not whole in device pixels"
  # Where the compositor places it is the compositor's: here on whole device pixels.
  as_user swaymsg "[pid=${pid_of[$program]}] move position 400 240" >/dev/null # on its workspace
done

# clock PROGRAM FILE: the clock's square as the output shows it, in the output's own pixels.
clock() {
  local node x y s=${scale_of[$1]}
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}")
  x=$(field "$node" "n['rect']['x'] - ${left_of[$1]} + 100")
  y=$(field "$node" "n['rect']['y'] + 100")
  as_user grim -o "${output_of[$1]}" "$sway_dir/output.png"
  local side
  side=$(python3 -c "print(int(151 * $s))") # the clock's whole device pixels
  convert "$sway_dir/output.png" -crop "${side}x${side}+$(device "$x" "$s")+$(device "$y" "$s")" \
    +repage "$2"
}

sleep 40 # past 10:09, every hand moved over many strips at the fractional ratio
echo "2002-03-05 10:09:20" >"$moment"
sleep 2.5 # the ticks now draw the same hands each time

for program in dialcolor dialplain; do
  clock "$program" "$sway_dir/$program.before.png"
  holes=$(convert "$sway_dir/$program.before.png" -fill black +opaque "#FF00FF" -fill white \
    -opaque "#FF00FF" -format "%[fx:mean*w*h]" info:)
  [[ "$holes" == 0 ]] || fail "$program: $holes pixels of the desktop show through the clock"
  # The middle of the face: the face, the hands and the date, in two colours where nothing
  # resampled them.
  colours=$(convert "$sway_dir/$program.before.png" -gravity center -crop 60%x60%+0+0 +repage \
    -unique-colors -format '%w' info:)
  ((colours == 2)) || fail "$program at ${scale_of[$program]}: $colours colours in the face, not the drawing's 2"
  # A full repaint: the window resized, its whole surface drawn anew.
  as_user swaymsg "[pid=${pid_of[$program]}] resize set 420 340, move position 400 240" >/dev/null
done
sleep 2.5 # a tick after the repaint: the hands again
for program in dialcolor dialplain; do
  clock "$program" "$sway_dir/$program.after.png"
  differing=$(differing_pixels "$sway_dir/$program.before.png" "$sway_dir/$program.after.png")
  [[ "$differing" == 0 ]] || fail "$program: $differing pixels left behind by the ticks"
  warnings=$(grep -v '^\[' "$sway_dir/$program.log" || true)
  [[ -z "$warnings" ]] || fail "$program wrote on standard error: $warnings"
done
echo "wayland_fractional: ok"
