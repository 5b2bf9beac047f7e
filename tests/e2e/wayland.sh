#!/usr/bin/env bash
# Natively on Wayland (a headless sway started here): started with both WAYLAND_DISPLAY and a
# DISPLAY, live or dead, the programs are Wayland clients of their own (xdg_shell, their app
# id); after a minute of ticks the clock shows no hole and is what a full repaint of it shows;
# on an output at scale 2 it is drawn at the output's own resolution. An alarm that fires while
# another program has the focus, with no notification server to tell the user, asks the
# compositor through xdg-activation to mark the main window (sway marks it urgent), and its box
# opens.
bin_dir=${1:?usage: $0 BIN_DIR WL_CLICK}
wl_click=${2:?usage: $0 BIN_DIR WL_CLICK}
here=$(dirname "$0")
source "$here/sway.sh"

[[ -n "$(faketime_lib)" ]] || { echo "no libfaketime: skipped"; exit 77; }

# The clock's face where holes would show: the desktop behind the windows is magenta.
start_sway 3 <<'EOF'
xwayland disable
output HEADLESS-1 mode 1280x1024 position 0 0 scale 1 bg #FF00FF solid_color
output HEADLESS-2 mode 1600x1200 position 1280 0 scale 2 bg #FF00FF solid_color
output HEADLESS-3 mode 1280x1024 position 0 1024 scale 1 bg #FF00FF solid_color
workspace 1 output HEADLESS-1
workspace 2 output HEADLESS-2
workspace 3 output HEADLESS-3
default_border none
default_floating_border none
for_window [app_id="^dial"] floating enable
assign [app_id="^dialcolor$"] workspace 1
assign [app_id="^dialplain$"] workspace 2
assign [app_id="^dialwake$"] workspace 3
EOF
running=()
trap 'kill "${running[@]}" 2>/dev/null; stop_sway' EXIT
bin_dir=$(runnable_by_user "$bin_dir" "${programs[@]}")
wl_click=$(runnable_by_user "$(dirname "$wl_click")" "$(basename "$wl_click")")/$(basename "$wl_click")
moment=$sway_dir/moment
echo "@2002-03-05 10:08:08" >"$moment" # read again at every call: frozen later by rewriting it
chmod 644 "$moment"

# run DISPLAY PROGRAM [MOMENT_FILE] [ENV...]: starts a program in the session on a faked clock.
run() {
  faked_time "$bin_dir/$2" "${3:-$moment}"
  spawn_as_user DISPLAY="$1" "${faked[@]}" "${@:4}" "$bin_dir/$2" 2>"$sway_dir/$2.log"
  running+=($!)
}
run "${DISPLAY:-:4242}" dialcolor # the session's X server, if the test has one
run :4242 dialplain               # an X server that does not answer
declare -A pid_of=([dialcolor]=${running[0]} [dialplain]=${running[1]})
for program in dialcolor dialplain; do
  node=$(sway_window "${pid_of[$program]}" "${caption[$program]}" 20) || {
    cat "$sway_dir/$program.log"
    fail "no window of $program"
  }
  [[ "$(field "$node" 'n["shell"]')" == xdg_shell ]] || fail "$program is not native: $node"
  [[ "$(field "$node" 'n["app_id"]')" == "$program" ]] || fail "$program's app id: $node"
  [[ "$(field "$node" 'n["name"]')" == "${caption[$program]}" ]] || fail "$program's title: $node"
done

# The alarm clock, its moment its own, its Wayland requests logged.
alarm_moment=$sway_dir/alarm_moment
echo "@2002-03-05 10:15:40" >"$alarm_moment"
chmod 644 "$alarm_moment"
run :4242 dialwake "$alarm_moment" WAYLAND_DEBUG=1
wake_pid=${running[-1]}
main=$(sway_window "$wake_pid" "${caption[dialwake]}" 20) || fail "no window of dialwake"
layout=$(as_user swaymsg -t get_outputs | python3 -c '
import json, sys
o = json.load(sys.stdin)
print(max(r["rect"]["x"] + r["rect"]["width"] for r in o), max(r["rect"]["y"] + r["rect"]["height"] for r in o))')
# click NODE X Y [COUNT]: clicks at a point of a window's content.
click_in() {
  local x y
  x=$(field "$1" "n['rect']['x'] + n['window_rect']['x'] + $2")
  y=$(field "$1" "n['rect']['y'] + n['window_rect']['y'] + $3")
  as_user "$wl_click" "$x" "$y" $layout "${4:-1}" || fail "cannot click"
}
click_in "$main" 175 175 2
dialog=$(sway_window "$wake_pid" "Programmation de l'alarme") || fail "no alarm dialog"
echo "@2002-03-05 10:14:50" >"$alarm_moment" # the minute it proposes, still ahead
click_in "$dialog" 125 100 # OK
sleep 1
as_user swaymsg "[pid=${pid_of[dialcolor]}] focus" >/dev/null # another program has the focus

box=$(sway_window "$wake_pid" dialwake 30) || fail "the alarm's box did not open"
# urgent: the main window asks for the user's attention.
urgent() { [[ $(field "$(sway_window "$wake_pid" "${caption[dialwake]}")" 'n["urgent"]') == True ]]; }
until_true 4 urgent || fail "the main window was not brought to the user's attention"
# libwayland writes an object as interface@id, newer releases as interface#id.
grep -Eq 'xdg_activation_v1[@#][0-9]+\.activate\(' "$sway_dir/dialwake.log" ||
  fail "no xdg-activation request"

sleep 40 # past 10:09 on the other clocks, every hand moved over many strips
echo "2002-03-05 10:09:20" >"$moment"
sleep 2.5 # the ticks now draw the same hands each time

# clock PROGRAM FILE: the clock's square as the output shows it, in the output's own pixels.
declare -A output_of=([dialcolor]=HEADLESS-1 [dialplain]=HEADLESS-2)
declare -A scale_of=([dialcolor]=1 [dialplain]=2) left_of=([dialcolor]=0 [dialplain]=1280)
clock() {
  local node x y s=${scale_of[$1]}
  node=$(sway_window "${pid_of[$1]}" "${caption[$1]}")
  x=$(field "$node" "n['rect']['x'] + n['window_rect']['x'] - ${left_of[$1]} + 100")
  y=$(field "$node" "n['rect']['y'] + n['window_rect']['y'] + 100")
  as_user grim -o "${output_of[$1]}" "$sway_dir/output.png"
  convert "$sway_dir/output.png" -crop "$((151 * s))x$((151 * s))+$((x * s))+$((y * s))" +repage "$2"
}
for program in dialcolor dialplain; do
  clock "$program" "$sway_dir/$program.before.png"
  holes=$(convert "$sway_dir/$program.before.png" -fill black +opaque "#FF00FF" -fill white \
    -opaque "#FF00FF" -format "%[fx:mean*w*h]" info:)
  [[ "$holes" == 0 ]] || fail "$program: $holes pixels of the desktop show through the clock"
  # A full repaint: the window resized, its whole surface drawn anew.
  as_user swaymsg "[pid=${pid_of[$program]}] resize set 420 330" >/dev/null
done
sleep 2.5 # a tick after the repaint: the hands again
for program in dialcolor dialplain; do
  clock "$program" "$sway_dir/$program.after.png"
  differing=$(differing_pixels "$sway_dir/$program.before.png" "$sway_dir/$program.after.png")
  [[ "$differing" == 0 ]] || fail "$program: $differing pixels left behind by the ticks"
done

# At scale 2, drawn at the output's resolution: not every 2 × 2 block of one colour, as a
# doubled picture would be.
convert "$sway_dir/dialplain.after.png" -sample 50% -sample 200% "$sway_dir/doubled.png"
finer=$(differing_pixels "$sway_dir/dialplain.after.png" "$sway_dir/doubled.png")
((finer > 100)) || fail "the clock at scale 2 is a doubled picture: $finer pixels finer"
echo "wayland: ok"
