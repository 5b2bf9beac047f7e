#!/usr/bin/env bash
# On GNOME: a headless GNOME Shell started here, the programs its native Wayland clients, with
# the title bar the toolkit draws there (its buttons as the session's portal offers them). The
# whole form shows under it: the clock's face whole; its close button ends the program. Minimised
# while its clock runs, then restored, the main window shows the hands of the present moment
# from its first frames back. An alarm that comes while the main window is minimised opens its
# box on the screen, focused or not, and the user is told once: the program's notification, which
# names the alarm's sound for a program that has none of its own, and no second one of the
# shell's ("is ready"), the main window not marked. Started under GNOME's dark style, the form
# and the clock's corners are dark, and light once the style is switched while they run. Every
# change asked of the desktop (a setting, a scale, a minimised window) is read back from it before
# the test goes on. Skipped where GNOME Shell cannot run headless here.
bin_dir=${1:?usage: $0 BIN_DIR}
here=$(dirname "$0")
gnome_tools=(convert)
source "$here/gnome_shell.sh"
# Its checks are made for GNOME Shell from 45 on (Debian 13's 48, with Qt 6.8); the shell before
# (Debian 12's 43, with Qt 6.4) has gnome_hands.sh alone.
((version >= 45)) || skip_missing "GNOME Shell $version, before 45: this test checks the shell of 45 on"

start_session
# setting SCHEMA KEY VALUE: the desktop's setting set, and read back (false where it is not that).
setting() {
  as_user gsettings set "$1" "$2" "$3" && [[ "$(as_user gsettings get "$1" "$2")" == "$3" ]]
}
# Fractional scales, as GNOME's settings offer them; an output whose logical sizes are whole at
# 1.25 and 2.
setting org.gnome.mutter experimental-features "['scale-monitor-framebuffer']" ||
  fail "cannot set GNOME's fractional scales: $(as_user gsettings get org.gnome.mutter experimental-features)"
start_gnome_shell

# face FRAME: the clock's yellow face within a window's frame [x, y, w, h] on the screen: "X Y W H";
# fails where none shows there (yet).
face() {
  screenshot "$session_dir/screen.png"
  local crop
  crop=$(field "$1" '"%dx%d+%d+%d" % (v[2], v[3], v[0], v[1])')
  convert "$session_dir/screen.png" -crop "$crop" +repage -fill black +opaque "#FFFF00" \
    -format "%@" info: 2>/dev/null | python3 -c 'import re, sys
w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", sys.stdin.read()).groups())
print(x, y, w, h) if w else sys.exit(1)'
}
# whole_face PID TITLE: the face of that window, where the shell has the window now, once it shows
# 149 x 149: "X Y W H" within the window's frame.
whole_face() {
  local node found
  node=$(shell "describe($1, $(printf '%s' "$2" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))'))") || return 1
  found=$(face "$(field "$node" 'v["frame"]')") || return 1
  [[ "$(cut -d' ' -f3,4 <<<"$found")" == "149 149" ]] && echo "$found"
}

bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialwake)
moment=$session_dir/moment
move_clock "$moment" "@2002-03-05 10:15:40"
run() { # PROGRAM: started in the session, on the faked clock, its notifications recorded
  faked_time "$bin_dir/$1" "$moment"
  spawn_as_user "${desktop[@]}" "${faked[@]}" "$bin_dir/$1" >"$session_dir/$1.log" 2>&1
  running+=($!)
}
spawn_as_user dbus-monitor --session "interface=org.freedesktop.Notifications" >"$session_dir/monitor"
running+=($!)

# The programs start under GNOME's dark style (its portal tells the toolkit).
# style_told SCHEME: the style the desktop's portal tells the programs (0 none, 1 dark, 2 light).
style_told() {
  as_user gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.portal.Settings.ReadOne org.freedesktop.appearance color-scheme 2>&1 | grep -q "uint32 $1"
}
setting org.gnome.desktop.interface color-scheme "'prefer-dark'" || fail "cannot set GNOME's dark style"
until_true 20 style_told 1 || fail "the portal does not tell the dark style"

# The whole form under the toolkit's title bar: the clock's face round, 149 pixels inside its
# outline, in each main window.
for program in dialcolor dialwake; do
  run "$program"
  [[ $program == dialcolor ]] && color_pid=${running[-1]}
  node=$(gnome_window "${running[-1]}" "${caption[$program]}") || fail "no window of $program"
  frame=$(field "$node" 'v["frame"]')
  echo "$program: frame $frame, buffer $(field "$node" 'v["buffer"]')"
  # The shell may still place the window, and the program draw its first picture.
  until_true 10 whole_face "${running[-1]}" "${caption[$program]}" >/dev/null ||
    fail "$program: the clock's face is not whole on the screen: $(face "$frame" || echo none) (X Y W H) of 149x149"
done
wake_pid=${running[-1]}

# The desktop's style, on the screen: the body of dialwake's form (the window on top) and the
# bottom-right corner its clock leaves (4 pixels in: inside its focus frame, outside the face;
# the top-left one lies under a button) one colour, dark under the dark style; light once the
# style is switched to GNOME's default while the program runs.
# style: "BODY CORNER" lightness (0 to 255) of those two pixels on the screen now.
style() {
  local frame x y w h
  frame=$(field "$(gnome_window "$wake_pid" "${caption[dialwake]}")" 'v["frame"]') || return 1
  read -r x y w h < <(face "$frame") || return 1
  x=$(($(field "$frame" 'v[0]') + x)) y=$(($(field "$frame" 'v[1]') + y))
  # The form's body 20 pixels left of the clock, level with its centre: no control there.
  convert \( "$session_dir/screen.png" -crop "1x1+$((x - 21))+$((y + 74))" +repage \) \
    \( "$session_dir/screen.png" -crop "1x1+$((x + 145))+$((y + 145))" +repage \) -append \
    -colorspace Gray -format '%[fx:round(255*p{0,0})] %[fx:round(255*p{0,1})]' info:
}
# styled dark|light: the two pixels one colour, of that style; prints them.
styled() {
  local seen body corner
  seen=$(style) || return 1
  read -r body corner <<<"$seen"
  ((body == corner)) || return 1
  if [[ $1 == dark ]]; then ((body < 100)); else ((body > 180)); fi || return 1
  echo "body $body, corner $corner"
}
seen=$(until_true 20 styled dark) || fail "dialwake does not wear the dark style: $(style)"
echo "dark style: $seen"
setting org.gnome.desktop.interface color-scheme "'default'" || fail "cannot set GNOME's default style"
until_true 20 style_told 0 || fail "the portal does not tell the default style"
seen=$(until_true 20 styled light) || fail "dialwake did not follow the light style: $(style)"
echo "light style: $seen"

# The output's scale changed while the windows are open: each window's whole buffer, the title
# bar's and its shadows with the content, fitted to whole device pixels.
# ask_scale SCALE: asks for it through the display settings' D-Bus service, as GNOME's own panel
# does; true once the shell has it, within 5 s. What the request said is kept in scale.log, and a
# change not taken said in the test's log.
ask_scale() {
  as_user python3 "$here/gnome_scale.py" "$1" >"$session_dir/scale.last" 2>&1 || true
  cat "$session_dir/scale.last" >>"$session_dir/scale.log"
  until_true 5 scale_is "$1" && return 0
  echo "the scale $1 not taken (the shell has $(screen_scale)); the request said: $(cat "$session_dir/scale.last")"
  return 1
}
screen_scale() { shell 'global.display.get_monitor_scale(0)'; }
scale_is() { [[ "$(field "$(screen_scale)" "abs(v - $1) < 1e-6")" == True ]]; }
# whole_buffer PROGRAM PID SCALE: its buffer is whole in device pixels at the scale.
whole_buffer() {
  node=$(gnome_window "$2" "${caption[$1]}") || return 1
  [[ "$(field "$node" "all(abs(n * $3 - round(n * $3)) < 1e-6 for n in v['buffer'][2:])")" == True ]]
}
declare -A buffer_at_1=() pid_of=([dialcolor]=$color_pid [dialwake]=$wake_pid)
for program in dialcolor dialwake; do
  buffer_at_1[$program]=$(field "$(gnome_window "${pid_of[$program]}" "${caption[$program]}")" 'v["buffer"][2:]')
done
for scale in 1.25 2 1; do
  # A change refused is asked again, as a person does again in the settings what the desktop did
  # not take: the one request repeated within the deadline, never the test.
  until_true 30 ask_scale "$scale" ||
    fail "the shell did not take the scale $scale (it has $(screen_scale)); the requests said: $(tail -n 20 "$session_dir/scale.log")"
  for program in dialcolor dialwake; do
    until_true 20 whole_buffer "$program" "${pid_of[$program]}" "$scale" || fail "$program at scale $scale: $node"
    echo "$program at scale $scale: frame $(field "$node" 'v["frame"]'), buffer $(field "$node" 'v["buffer"]')"
  done
done
for program in dialcolor dialwake; do
  [[ "$(field "$(gnome_window "${pid_of[$program]}" "${caption[$program]}")" 'v["buffer"][2:]')" == "${buffer_at_1[$program]}" ]] ||
    fail "$program is not back to its size at scale 1"
done

# minimised: the main window minimised, as the shell is asked (again at each look).
minimised() {
  shell "minimize('${caption[dialwake]}', $wake_pid)" >/dev/null && main=$(shell "describe($wake_pid, '${caption[dialwake]}')") &&
    [[ "$(field "$main" 'v["minimized"]')" == True ]]
}

# A running clock, minimised across whole seconds: its ticks there draw nothing, and the one its
# unseen window left out runs again once the window is seen, so the first frame back shows the
# hands of the present moment, not the picture of the minimise until the next tick, nor the dial
# alone. The shell's animations are off meanwhile: a look shows the window whole, or not yet.
setting org.gnome.desktop.interface enable-animations false || fail "cannot turn GNOME's animations off"
frame=$(field "$(gnome_window "$wake_pid" "${caption[dialwake]}")" 'v["frame"]')
read -r x y w h < <(until_true 10 face "$frame") || fail "dialwake's clock is not on the screen"
square=($(($(field "$frame" 'v[0]') + x - 1)) $(($(field "$frame" 'v[1]') + y - 1)) 151 151) # around the face's outline
# glance: the clock's square on the screen now; when that look began in $glanced, in ns.
glance() {
  glanced=$(date +%s%N)
  as_user gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.ScreenshotArea "${square[@]}" false "$session_dir/glance.png" >/dev/null &&
    cat "$session_dir/glance.png"
}
# The clock frozen at the moment the restore will show (present), the second after it (next), and
# the moment it is minimised at (before), each once it holds still.
present_at="2002-03-05 11:47:12"
declare -A frozen=([present]=$present_at [next]="2002-03-05 11:47:13" [before]="2002-03-05 10:08:30")
before=$session_dir/before.png present=$session_dir/present.png next=$session_dir/next.png look=$session_dir/look.png
for picture in present next before; do
  move_clock "$moment" "${frozen[$picture]}"
  until_steady 20 "${!picture}" glance || fail "the clock never holds still at ${frozen[$picture]}: $differing pixels changed"
done
[[ "$(differing_pixels "$before" "$present")" != 0 && "$(differing_pixels "$present" "$next")" != 0 ]] ||
  fail "the clock shows the same at the three moments"
main=
until_true 10 minimised || fail "the shell did not minimise dialwake's main window: $main"
let_time_pass 1 # the clock takes its window for unseen
# Running from now on, its ticks unseen; at the restore, 20 ms past a whole second of the true
# time (where the next tick is furthest), at the present moment.
restore_at=$(($(date +%s) + 3))
move_clock "$moment" "$(printf '%+d' $(($(date -d "$present_at" +%s) - restore_at)))"
let_time_pass "$(python3 -c "import time; print(max(0, $restore_at + 0.02 - time.time()))")"
restored_as=$(shell "(w => (w.unminimize(), w.activate(global.get_current_time()), describe($wake_pid, '${caption[dialwake]}')))(windowOf($wake_pid, '${caption[dialwake]}'))") ||
  fail "the shell did not restore dialwake's main window"
restored=$(date +%s%N)
[[ "$(field "$restored_as" 'not v["minimized"]')" == True ]] || fail "the shell did not restore dialwake's main window: $restored_as"
# blue_in FILE: how much of the picture is the hands' and outline's blue (the dial alone: 249), its
# alpha left out (GNOME 48's screenshots have one).
blue_in() { convert "$1" -alpha off -fill black +opaque "#0000FF" -format "%[fx:round(mean*w*h)]" info:; }
# hands_back: a look showing the present moment (or the next, once it has come); until then,
# the picture the shell kept from before the minimise.
hands_back() {
  glance >"$look"
  local ended
  ended=$(date +%s%N)
  [[ "$(differing_pixels "$before" "$look")" == 0 ]] && return 1
  [[ "$(differing_pixels "$present" "$look")" == 0 ]] && return 0
  ((ended >= (restore_at + 1) * 1000000000)) && [[ "$(differing_pixels "$next" "$look")" == 0 ]] && return 0
  fail "restored running, a look $(((glanced - restored) / 1000000)) ms on shows neither the moment of the minimise nor the present one: $(differing_pixels "$present" "$look") pixels off the present, $(blue_in "$look") blue of its $(blue_in "$present") (the dial without its hands?)"
}
until_true 10 hands_back || fail "restored running, the clock still at the moment of the minimise 10 s on"
took=$(((glanced - restored) / 1000000))
[[ "$(field "$(gnome_window "$wake_pid" "${caption[dialwake]}")" 'v["frame"]')" == "$frame" ]] ||
  fail "restored elsewhere: the looks looked at the wrong place"
((took < 600)) || fail "restored running, the present moment shown only $took ms on"
echo "restored running: the present moment's hands $took ms after the restore"
setting org.gnome.desktop.interface enable-animations true || fail "cannot turn GNOME's animations on again"

# An alarm at 10:15, set by the mouse: a double-click on the clock, the dialog's "Ok".
frame=$(field "$(gnome_window "$wake_pid" "${caption[dialwake]}")" 'v["frame"]')
read -r x y w h < <(until_true 10 face "$frame") || fail "dialwake's clock is not on the screen"
move_clock "$moment" "@2002-03-05 10:15:40" # the dialog proposes 10:15, however long the test took so far
shell "click($(field "$frame" 'v[0]') + $x + 75, $(field "$frame" 'v[1]') + $y + 75, 2)" >/dev/null
# focused TITLE: the window, once it has the focus (and so takes clicks as meant).
focused() { shell "(d => d && d.focus && d)(describe($wake_pid, \"$1\"))"; }
# settled TITLE: the focused window once its frame holds still: the shell may still place a
# dialog over its parent after giving it the focus.
settled() {
  local first
  first=$(focused "$1") || return 1
  sleep 0.3
  [[ "$(focused "$1")" == "$first" ]] && printf '%s' "$first"
}
until_true 20 settled "$dialog_caption" >/dev/null || fail "no alarm dialog"
# The minute it proposes, a minute ahead: time for the clicks on "Ok", and for the main window to
# be minimised, before the alarm comes.
move_clock "$moment" "@2002-03-05 10:14:00"
gone() { ! shell "describe($wake_pid, \"$dialog_caption\")" >/dev/null; }
# press_ok: clicks the dialog's "Ok" where the dialog is now; true once the dialog has closed.
# Its content (the dialog's form) lies at the bottom of its frame, the frame's border as wide each side.
press_ok() {
  local dialog ok
  gone && return 0
  dialog=$(settled "$dialog_caption") || return 1
  ok=$(field "$(field "$dialog" 'v["frame"]')" \
    "'%d, %d' % (v[0] + (v[2] - $dialog_width) // 2 + $ok_x, v[1] + v[3] - $dialog_height - (v[2] - $dialog_width) // 2 + $ok_y)")
  shell "click($ok)" >/dev/null
  until_true 3 gone
}
until_true 10 press_ok || fail "the dialog did not close: $(shell "describe($wake_pid, \"$dialog_caption\")")"
before=$(shell 'notifications()') # the shell's own, "Screen Lock disabled" say
main=
until_true 10 minimised || fail "the shell did not minimise dialwake's main window: $main"
! shell "describe($wake_pid, 'dialwake')" >/dev/null || fail "the alarm came before its main window was minimised"
move_clock "$moment" "@2002-03-05 10:14:57" # the alarm a few seconds ahead

gnome_window "$wake_pid" dialwake >/dev/null || fail "the alarm's box did not open"
# on_screen: the box is shown where the user is.
on_screen() {
  box=$(shell "describe($wake_pid, 'dialwake')") &&
    [[ "$(field "$box" 'not v["minimized"] and v["showing"] and v["onActiveWorkspace"]')" == True ]]
}
until_true 10 on_screen || fail "the alarm's box is not on the screen: $box"
echo "box: $box"
let_time_pass 2 # a notification of the shell's own would come meanwhile
notes=$(shell 'notifications()')
[[ "$(field "$notes" "[n for n in v if n not in $before]")" == "['dialwake: Alarme']" ]] ||
  fail "not one notification for the alarm: $notes, $before before"
[[ "$(field "$(gnome_window "$wake_pid" "${caption[dialwake]}")" 'v["attention"]')" == False ]] ||
  fail "the main window is marked besides the notification"
# The Notify call's hints, as the shell's notification service took them.
hints=$(grep -A2 -E 'string "(sound-name|suppress-sound)"' "$session_dir/monitor" | tr -s ' \n' ' ')
[[ "$hints" == *'string "sound-name" variant string "alarm-clock-elapsed"'* && "$hints" != *suppress-sound* ]] ||
  fail "the notification does not name the sound for a program without one: $hints"

# The title bar's close button (GNOME's layout "appmenu:close") ends the program.
frame=$(field "$(gnome_window "$color_pid" "${caption[dialcolor]}")" 'v["frame"]')
shell "click($(field "$frame" 'v[0] + v[2] - 24'), $(field "$frame" 'v[1] + 19'))" >/dev/null
until_true 10 exited "$color_pid" || fail "the title bar's close button did not close dialcolor"
echo "gnome: ok"
