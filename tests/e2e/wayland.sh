#!/usr/bin/env bash
# Natively on Wayland (a headless sway started here): started with both WAYLAND_DISPLAY and a
# DISPLAY, live or dead, the programs are Wayland clients of their own (xdg_shell, their app
# id); the button stacked over the clock's corner keeps its pixels as the clock's focus frame
# comes and goes and as it ticks; after a minute of ticks the clock shows no hole and is what a
# full repaint of it shows; on an output at scale 2 it is drawn at the output's own resolution. An alarm that fires while
# another program has the focus, with no notification server to tell the user, asks the
# compositor through xdg-activation to mark the main window (sway marks it urgent), and its box
# opens.
wl_click=${2:?usage: $0 BIN_DIR WL_CLICK}
source "$(dirname "$0")/sway_clocks.sh"

# The clock's face where holes would show: the desktop behind the windows is magenta.
start_clocks_sway 3 <<'EOF'
output HEADLESS-1 mode 1280x1024 position 0 0 scale 1 bg #FF00FF solid_color
output HEADLESS-2 mode 1600x1200 position 1280 0 scale 2 bg #FF00FF solid_color
output HEADLESS-3 mode 1280x1024 position 0 1024 scale 1 bg #FF00FF solid_color
workspace 1 output HEADLESS-1
workspace 2 output HEADLESS-2
workspace 3 output HEADLESS-3
assign [app_id="^dialcolor$"] workspace 1
assign [app_id="^dialplain$"] workspace 2
assign [app_id="^dialwake$"] workspace 3
EOF
bin_dir=$(runnable_by_user "$bin_dir" "${programs[@]}")
wl_click=$(runnable_by_user "$(dirname "$wl_click")" "$(basename "$wl_click")")/$(basename "$wl_click")
output_of=([dialcolor]=HEADLESS-1 [dialplain]=HEADLESS-2)
scale_of=([dialcolor]=1 [dialplain]=2)
left_of=([dialcolor]=0 [dialplain]=1280)

# run DISPLAY PROGRAM [MOMENT_FILE] [ENV...]: starts a program in the session on a faked clock.
run() {
  faked_time "$bin_dir/$2" "${3:-$moment}"
  spawn_as_user DISPLAY="$1" "${faked[@]}" "${@:4}" "$bin_dir/$2" 2>"$sway_dir/$2.log"
  running+=($!)
}
run "${DISPLAY:-:4242}" dialcolor # the session's X server, if the test has one
run :4242 dialplain               # an X server that does not answer
pid_of=([dialcolor]=${running[0]} [dialplain]=${running[1]})
for program in dialcolor dialplain; do
  node=$(sway_window "${pid_of[$program]}" "${caption[$program]}" 30) || {
    cat "$sway_dir/$program.log"
    fail "no window of $program"
  }
  [[ "$(field "$node" 'v["shell"]')" == xdg_shell ]] || fail "$program is not native: $node"
  [[ "$(field "$node" 'v["app_id"]')" == "$program" ]] || fail "$program's app id: $node"
  [[ "$(field "$node" 'v["name"]')" == "${caption[$program]}" ]] || fail "$program's title: $node"
done

# The alarm clock, its moment its own, its Wayland requests logged.
alarm_moment=$sway_dir/alarm_moment
move_clock "$alarm_moment" "@2002-03-05 10:15:40"
run :4242 dialwake "$alarm_moment" WAYLAND_DEBUG=1
wake_pid=${running[-1]}
# what_ended: for a failure's words: whether dialwake or sway has ended, and what it said last.
what_ended() { last_words "$wake_pid" dialwake "$sway_dir/dialwake.log"; last_words "$sway_pid" sway "$sway_dir/log"; }
main=$(sway_window "$wake_pid" "${caption[dialwake]}" 30) || fail "no window of dialwake$(what_ended)"
layout=$(as_user swaymsg -t get_outputs | python3 -c '
import json, sys
o = json.load(sys.stdin)
print(max(r["rect"]["x"] + r["rect"]["width"] for r in o), max(r["rect"]["y"] + r["rect"]["height"] for r in o))')
# click NODE X Y [COUNT]: clicks at a point of a window's content.
click_in() {
  local x y
  x=$(field "$1" "v['rect']['x'] + v['window_rect']['x'] + $2")
  y=$(field "$1" "v['rect']['y'] + v['window_rect']['y'] + $3")
  as_user "$wl_click" "$x" "$y" $layout "${4:-1}" || fail "cannot click"
}
click_in "$main" "$clock_x" "$clock_y" 2
dialog=$(sway_window "$wake_pid" "$dialog_caption") || fail "no alarm dialog$(what_ended)"
# The minute it proposes (10:15) set while it is minutes ahead, so that the alarm cannot fire
# before another program has the focus, however long the steps to there take; the clock is
# brought to just before it only once the focus is seen there. (Ten seconds ahead, a loaded
# machine's steps could outlast them: the alarm then found its own window focused.)
move_clock "$alarm_moment" "@2002-03-05 10:10:00"
click_in "$dialog" "$ok_x" "$ok_y" # OK
until_true 10 sway_gone "$wake_pid" "$dialog_caption" || fail "the alarm dialog stayed open$(what_ended)"
sway_do "[pid=${pid_of[dialcolor]}] focus" sway_focused "${pid_of[dialcolor]}" # another program's
# urgent: the main window asks for the user's attention.
urgent() {
  local node
  node=$(sway_node "$wake_pid" "${caption[dialwake]}") && [[ $(field "$node" 'v["urgent"]') == True ]]
}
urgent && echo "note: dialwake's main window is marked before its alarm (the toolkit's own request, the dialog closed)"
asked=$(wc -l <"$sway_dir/dialwake.log") # what the program asked of the compositor before
move_clock "$alarm_moment" "@2002-03-05 10:14:58"

box=$(sway_window "$wake_pid" dialwake 30) || fail "the alarm's box did not open$(what_ended)"
until_true 10 urgent || fail "the main window was not brought to the user's attention$(what_ended)"
# libwayland writes an object as interface@id, newer releases as interface#id.
tail -n +$((asked + 1)) "$sway_dir/dialwake.log" | grep -Eq 'xdg_activation_v1[@#][0-9]+\.activate\(' ||
  fail "no xdg-activation request once the alarm fired"

# The "afficher" button over the clock's top-left corner keeps its pixels while the clock's focus
# frame, drawn along its edge under the button, comes (a click on the clock) and goes (a click on
# the button "positionner"), and through the ticks after (ticks_leave_nothing).
# framed PROGRAM: the focus frame shows, from a dot of the clock's top edge in the corner, away
# from the dial: black there, the form's grey without the frame.
framed() {
  [[ "$(part "$1" 250 100 1 1 | convert - -format '#%[hex:p{0,0}]' info: | cut -c1-7)" == "#000000" ]]
}
unframed() { ! framed "$@"; }
# button_kept PROGRAM WHEN: the button shows what it showed before the focus moved.
button_kept() {
  button "$1" >"$sway_dir/$1.$2.png"
  differing=$(differing_pixels "$sway_dir/$1.button.png" "$sway_dir/$1.$2.png")
  [[ "$differing" == 0 ]] || fail "$1: $differing pixels of the button changed, $2"
}
for program in dialcolor dialplain; do
  node=$(sway_window "${pid_of[$program]}" "${caption[$program]}") || fail "no window of $program"
  sway_do "[pid=${pid_of[$program]}] focus" sway_focused "${pid_of[$program]}"
  until_steady 20 "$sway_dir/$program.button.png" button "$program" ||
    fail "$program: the button's pixels never hold still: $differing changed across a tick"
  click_in "$node" "$clock_x" "$clock_y"
  until_true 10 framed "$program" || fail "$program: no focus frame after a click on the clock"
  button_kept "$program" "clock focused"
  click_in "$node" 73 39 # "positionner"
  until_true 10 unframed "$program" || fail "$program: the focus frame stayed after a click on a button"
  button_kept "$program" "focus left"
done

# No hole, and nothing left behind by a minute of ticks.
ticks_leave_nothing "resize set 420 330" dialcolor dialplain

# At scale 2, drawn at the output's resolution: not every 2 × 2 block of one colour, as a
# doubled picture would be.
finer=$(finer_than_doubled "$sway_dir/dialplain.after.png")
((finer > 100)) || fail "the clock at scale 2 is a doubled picture: $finer pixels finer"
echo "wayland: ok"
