#!/usr/bin/env bash
# Natively on Wayland outputs at scales 1.25 and 1.5 (a headless sway started here), where the
# toolkit and the compositor speak the fractional-scale protocol: the window takes a size whole
# in device pixels, so that where the compositor places it on whole device pixels too, the clock
# reaches the screen pixel for pixel: its face shows the drawing's two colours and no blend of
# them. After a minute of ticks the clock shows no hole and is what a full repaint of it shows.
# Skipped where the protocol is not spoken (the toolkit before 6.5, sway before 1.8), saying which.
source "$(dirname "$0")/sway_clocks.sh"

# Outputs whose logical sizes are whole (1200 / 1.25 = 960, 1200 / 1.5 = 800): a capture of
# them is not resampled by grim. The desktop behind the windows is magenta.
start_clocks_sway 2 <<'EOF'
output HEADLESS-1 mode 1200x960 position 0 0 scale 1.25 bg #FF00FF solid_color
output HEADLESS-2 mode 1200x960 position 960 0 scale 1.5 bg #FF00FF solid_color
workspace 1 output HEADLESS-1
workspace 2 output HEADLESS-2
assign [app_id="^dialcolor$"] workspace 1
assign [app_id="^dialplain$"] workspace 2
EOF
bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialplain)
output_of=([dialcolor]=HEADLESS-1 [dialplain]=HEADLESS-2)
scale_of=([dialcolor]=1.25 [dialplain]=1.5)
left_of=([dialcolor]=0 [dialplain]=960)
for program in dialcolor dialplain; do
  faked_time "$bin_dir/$program" "$moment"
  spawn_as_user "${faked[@]}" WAYLAND_DEBUG=1 "$bin_dir/$program" 2>"$sway_dir/$program.log"
  running+=($!)
  pid_of[$program]=$!
done

# sized PROGRAM SCALE: the compositor has told the program its scale, and its window's size (in
# size) is whole in device pixels at it.
sized() {
  grep -q 'preferred_scale(' "$sway_dir/$1.log" || return 1
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}") || fail "no window of $1"
  width=$(field "$node" 'v["rect"]["width"]')
  height=$(field "$node" 'v["rect"]["height"]')
  size="$width x $height"
  [[ -n "$(device "$width * $2")" && -n "$(device "$height * $2")" ]]
}

# unspoken PROGRAM: the program was told no scale: skipped where sway offers no fractional-scale
# manager or the program never bound it (its libwayland's log tells both); failed where both
# speak the protocol.
unspoken() {
  local manager='"wp_fractional_scale_manager_v1"' core
  if ! grep -q "global(.*$manager" "$sway_dir/$1.log"; then
    skip_missing "$(sway --version) offers no fractional-scale protocol (sway 1.8 on)"
  fi
  if ! grep -q "bind(.*$manager" "$sway_dir/$1.log"; then
    core=$(ldd "$bin_dir/$1" | awk '/libQt6Core/ { print $3 }')
    skip_missing "the toolkit, ${core:+$(readlink -f "$core" | sed 's/.*\.so\./Qt /')}, speaks no fractional-scale protocol (Qt 6.5 on)"
  fi
  fail "$1 bound sway's fractional-scale manager but was told no scale in 10 s"
}

# Each window, once the compositor has told it its scale, takes a size whole in device pixels.
for program in dialcolor dialplain; do
  s=${scale_of[$program]}
  whole=""
  # The scale, where it is told, comes before the window is first shown.
  sway_window "${pid_of[$program]}" "${caption[$program]}" 30 >/dev/null || fail "no window of $program"
  until_true 10 sized "$program" "$s" && whole=$size
  grep -q 'preferred_scale(' "$sway_dir/$program.log" || unspoken "$program"
  [[ -n "$whole" ]] || fail "$program at $s: $size is not whole in device pixels"
  # Where the compositor places it is the compositor's: here on whole device pixels.
  sway_do "[pid=${pid_of[$program]}] move position 400 240" \
    sway_placed "${pid_of[$program]}" "${caption[$program]}" $((left_of[$program] + 400)) 240 # on its output
done

# No hole, and nothing left behind by a minute of ticks at the fractional ratio; the window
# kept on whole device pixels when resized.
ticks_leave_nothing "resize set 420 340, move position 400 240" dialcolor dialplain
for program in dialcolor dialplain; do
  # The middle of the face: the face, the hands and the date, in two colours where nothing
  # resampled them.
  colours=$(convert "$sway_dir/$program.before.png" -gravity center -crop 60%x60%+0+0 +repage \
    -unique-colors -format '%w' info:)
  ((colours == 2)) || fail "$program at ${scale_of[$program]}: $colours colours in the face, not the drawing's 2"
  warnings=$(grep -v '^\[' "$sway_dir/$program.log" || true)
  [[ -z "$warnings" ]] || fail "$program wrote on standard error: $warnings"
done
echo "wayland_fractional: ok"
