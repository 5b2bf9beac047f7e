# The preamble of the tests that compare the clocks' pixels natively on Wayland (source it first,
# with the test's BIN_DIR as $1): a headless sway of the test's own (sway.sh), libfaketime
# (skipped without it), and what they share to find holes and leftovers in a clock drawn there.
source "$(dirname "${BASH_SOURCE[0]}")/sway.sh"
bin_dir=${1:?usage: $0 BIN_DIR ...}
[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"

# The programs the test started, in `running`, end first; then sway and its session.
running=()
at_exit 'stop_processes "${running[@]}"'
at_exit stop_sway
declare -A pid_of output_of scale_of left_of

# start_clocks_sway OUTPUTS: sway with that many headless outputs, their lines, the workspaces'
# and the programs' assignments read from standard input; the programs' windows float there
# without borders. The file $moment is the clocks' time, from 10:08:08 on, frozen later by
# rewriting it (read again at every call).
start_clocks_sway() {
  start_sway "$1" <<<"xwayland disable
$(cat)
default_border none
default_floating_border none
for_window [app_id=\"^dial\"] floating enable"
  moment=$sway_dir/moment
  move_clock "$moment" "@2002-03-05 10:08:08"
}

# one_frozen_clock MOMENT [ENV...]: sway with one output at scale 1 (HEADLESS-1, magenta behind
# the windows), and dialwake started there with ENV, its clock frozen at MOMENT (rewrite $moment to
# move it), its standard error in $sway_dir/dialwake.log; returns once its window is there.
one_frozen_clock() {
  start_clocks_sway 1 <<'EOF'
output HEADLESS-1 mode 1280x1024 position 0 0 scale 1 bg #FF00FF solid_color
workspace 1 output HEADLESS-1
EOF
  bin_dir=$(runnable_by_user "$bin_dir" dialwake dialplain)
  output_of=([dialwake]=HEADLESS-1) scale_of=([dialwake]=1) left_of=([dialwake]=0)
  move_clock "$moment" "$1"
  faked_time "$bin_dir/dialwake" "$moment"
  spawn_as_user "${faked[@]}" "${@:2}" "$bin_dir/dialwake" 2>"$sway_dir/dialwake.log"
  running+=($!)
  pid_of[dialwake]=$!
  sway_window "$!" "${caption[dialwake]}" 30 >/dev/null || fail "no window of dialwake"
}

# part PROGRAM X Y WIDTH HEIGHT: a logical rectangle of the window's content as its output
# ($output_of, at $scale_of, its left edge at $left_of in the layout) shows it, in the output's own
# pixels (its last partial one left out), as PNG on standard output.
part() {
  local crop
  crop=$(crop_of "$@") || exit 1
  as_user grim -t ppm -o "${output_of[$1]}" "$sway_dir/output.ppm"
  convert "$sway_dir/output.ppm" -crop "$crop" +repage png:-
}
# crop_of PROGRAM X Y WIDTH HEIGHT: where part cuts that rectangle out of the output, as
# WIDTHxHEIGHT+X+Y, from where sway has the window now.
crop_of() {
  local node
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}")
  python3 -c 'import json, sys
v, s, left = json.loads(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
def device(c):
    if abs(c * s - round(c * s)) > 1e-6:
        sys.exit(f"the clock at {c} is not on whole device pixels at {s}")
    return round(c * s)
x = device(v["rect"]["x"] + v["window_rect"]["x"] - left + int(sys.argv[4]))
y = device(v["rect"]["y"] + v["window_rect"]["y"] + int(sys.argv[5]))
print(f"{int(int(sys.argv[6]) * s)}x{int(int(sys.argv[7]) * s)}+{x}+{y}")' "$node" "${scale_of[$1]}" \
    "${left_of[$1]}" "$2" "$3" "$4" "$5" || fail "$1: its $2,$3 ${4}x$5 cannot be cut out of the output"
}
# clock PROGRAM: the clock's square, as part shows it.
clock() { part "$1" 100 100 151 151; }
# button PROGRAM: the "afficher" button, whose right end lies over the clock's top-left corner.
button() { part "$1" 36 99 75 25; }
# device EXPRESSION: a length in device pixels, as python works it out; empty when not whole.
device() { python3 -c 'v = eval(__import__("sys").argv[1]); print(round(v) if abs(v - round(v)) < 1e-6 else "")' "$1"; }

# desktop_showing FILE: how many pixels of the desktop behind the windows (magenta) the picture
# shows.
desktop_showing() {
  convert "$1" -fill black +opaque "#FF00FF" -fill white -opaque "#FF00FF" -format "%[fx:mean*w*h]" info:
}
# finer_than_doubled FILE: how many pixels of a picture taken at scale 2 differ from it doubled
# (every 2 x 2 block of one colour): none where the program drew at half the output's resolution.
finer_than_doubled() {
  convert "$1" -sample 50% -sample 200% "$1.doubled.png"
  differing_pixels "$1" "$1.doubled.png"
}

# resized PROGRAM WIDTH: the window is wider than WIDTH and its content reaches the new bottom
# right corner on the output: the compositor shows the buffer the program drew at its new size.
resized() {
  local node x y w h s=${scale_of[$1]} colour
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}") || return 1
  read -r x y w h < <(field "$node" "'%d %d %d %d' % (v['rect']['x'] - ${left_of[$1]}, v['rect']['y'], v['rect']['width'], v['rect']['height'])")
  ((w > $2)) || return 1
  as_user grim -t ppm -o "${output_of[$1]}" "$sway_dir/output.ppm"
  colour=$(convert "$sway_dir/output.ppm" -format "#%[hex:p{$(device "int(($x + $w - 4) * $s)"),$(device "int(($y + $h - 4) * $s)")}]" info: | cut -c1-7)
  [[ "$colour" != "#FF00FF" ]]
}

# ticks_leave_nothing RESIZE PROGRAM...: a minute of ticks, every hand moved over many strips;
# then the clocks' time frozen, and each clock (in $sway_dir/PROGRAM.before.png) shows no hole
# (the desktop behind is magenta) and, once swaymsg's RESIZE has made the window draw its whole
# surface anew, what it showed before. A program whose button was looked at before
# ($sway_dir/PROGRAM.button.png) shows it unchanged after the ticks.
ticks_leave_nothing() {
  local resize=$1 program holes
  shift
  let_time_pass 40 # past 10:09 on the clocks started at 10:08:08
  move_clock "$moment" "2002-03-05 10:09:20" # frozen: the ticks now draw the same hands each time
  declare -A width_of=()
  for program in "$@"; do
    until_steady 20 "$sway_dir/$program.before.png" clock "$program" ||
      fail "$program: the clock never holds still on its frozen moment: $differing pixels changed across a tick"
    holes=$(desktop_showing "$sway_dir/$program.before.png")
    [[ "$holes" == 0 ]] || fail "$program: $holes pixels of the desktop show through the clock"
    if [[ -s "$sway_dir/$program.button.png" ]]; then
      button "$program" >"$sway_dir/$program.ticked.png"
      differing=$(differing_pixels "$sway_dir/$program.button.png" "$sway_dir/$program.ticked.png")
      [[ "$differing" == 0 ]] || fail "$program: $differing pixels of the button changed by the ticks"
    fi
    width_of[$program]=$(field "$(sway_window "${pid_of[$program]}" "${caption[$program]}")" 'v["rect"]["width"]')
    as_user swaymsg "[pid=${pid_of[$program]}] $resize" >/dev/null
  done
  for program in "$@"; do
    until_true 20 resized "$program" "${width_of[$program]}" ||
      fail "$program: not shown at its new size 20 s after '$resize'"
    # A tick after the repaint draws the hands again.
    until_true 20 matches "$sway_dir/$program.before.png" "$sway_dir/$program.after.png" clock "$program" ||
      fail "$program: $differing pixels left behind by the ticks (the repainted clock 20 s after '$resize')"
  done
}
