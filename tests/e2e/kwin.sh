#!/usr/bin/env bash
# On KDE Plasma's compositor: a headless KWin started here, which draws the title bars (Breeze),
# the programs its native Wayland clients. Each main window's content is the form's size, its
# buffer that content alone; when the output's scale changes to 1.25, 2 and back to 1 while they
# are open (where kscreen-doctor is at hand), they are fitted again to whole device pixels
# (358 x 287 grows to 360 x 288 at 1.25). An alarm that comes while the main window is minimised opens its
# box on the screen. Every change asked of KWin (a scale, a focus, a minimised window) is read back
# from it before the test goes on. Skipped where KWin cannot run headless here.
bin_dir=${1:?usage: $0 BIN_DIR KWIN_INPUT}
kwin_input=${2:?usage: $0 BIN_DIR KWIN_INPUT}
here=$(dirname "$0")
source "$here/session.sh"

command -v kwin_wayland >/dev/null || skip_missing "no KWin"
command -v gdbus >/dev/null || skip_setup "no gdbus"
[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"
# The version as the package names it: Debian 12's KWin carries a file capability that a machine
# may refuse to run it with, and is too old here anyway.
version=$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed 's/^[0-9]*://') ||
  version=$(kwin_wayland --version | grep -o '[0-9.]\+' | head -n 1)
((${version%%.*} >= 6)) || skip_missing "KWin $version's scripts list windows otherwise (6 on)"
running=()
kwin_pid= input_pid=
at_exit 'stop_processes "${running[@]}" "$input_pid" "$kwin_pid"'
at_exit stop_session
start_session
bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialwake)
kwin_input=$(runnable_by_user "$(dirname "$kwin_input")" "$(basename "$kwin_input")")/$(basename "$kwin_input")
desktop=(env -u DISPLAY XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland)

# start_kwin: a KWin of the session's own on a 1280 x 1024 output, its scripts' prints in its
# log.
start_kwin() {
  spawn_as_user "${desktop[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES=kwin_scripting.debug=true \
    kwin_wayland --virtual --width 1280 --height 1024 --no-lockscreen \
    --no-global-shortcuts >"$session_dir/kwin.log" 2>&1
  kwin_pid=$!
  if ! wayland_socket "$kwin_pid"; then
    tail -n 5 "$session_dir/kwin.log"
    skip_setup "KWin did not start here"
  fi
  until_true 20 as_user gdbus introspect --session --dest org.kde.KWin --object-path /Scripting \
    >/dev/null 2>&1 || fail "KWin's scripting did not come"
}
# kwin SCRIPT: runs a KWin script once; what it prints with report() is printed. Its marker is
# the moment and the shell's process: $RANDOM, seeded again in each subshell from the time and the
# process, gave two calls in one test the same now and then.
kwin() {
  local marker=dial${EPOCHREALTIME/[.,]/}p$BASHPID id
  printf 'function report(v) { print("%s " + JSON.stringify(v)); }\n%s\n' "$marker" "$1" \
    >"$session_dir/$marker.js"
  id=$(as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$session_dir/$marker.js" "$marker" | grep -o '[0-9]\+' | head -n 1)
  as_user gdbus call --session --dest org.kde.KWin --object-path "/Scripting/Script$id" \
    --method org.kde.kwin.Script.run >/dev/null
  until_true 5 grep -q "$marker " "$session_dir/kwin.log" || return 1
  grep "$marker " "$session_dir/kwin.log" | sed "s/.*$marker //"
  as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.unloadScript "$marker" >/dev/null
}
# kwin_window PID TITLE: KWin's facts on that window, null where there is none.
kwin_window() {
  kwin "const r = g => [g.x, g.y, g.width, g.height];
const w = workspace.windowList().find(w => w.pid === $1 && w.caption === $(printf '%s' "$2" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))'));
report(w ? {client: r(w.clientGeometry), buffer: r(w.bufferGeometry), minimized: w.minimized,
            active: w.active,
            onCurrentDesktop: w.onAllDesktops || w.desktops.includes(workspace.currentDesktop)} : null);"
}
shown() { node=$(kwin_window "$1" "$2") && [[ "$node" != null ]]; }

# The test's mouse and keyboard: one kwin_input for the whole test, its commands on its standard
# input, started before the programs. KWin's clients bind a pointer and a keyboard again when a
# device comes, and what a device new to them sends before they have is lost.
start_input() {
  coproc input_proc { session_command "$kwin_input"; exec "${command[@]}" 2>"$session_dir/input.log"; }
  input_pid=$input_proc_PID
  # The coprocess's own descriptors are not passed to subshells; copies of them are.
  exec {to_input}>&"${input_proc[1]}" {from_input}<&"${input_proc[0]}"
}
# input COMMAND...: a command of kwin_input's (click X Y, key CODE...), once it has sent it.
input() {
  local answer=
  exited "$input_pid" && fail "kwin_input has ended: $(cat "$session_dir/input.log")"
  printf '%s\n' "$*" >&"$to_input"
  read -r -t 10 answer <&"$from_input" || true
  [[ "$answer" == done ]] ||
    fail "kwin_input did not send '$*': ${answer:-no answer in 10 s} $(cat "$session_dir/input.log")"
}
moment=$session_dir/moment
run() { # PROGRAM: started in the session, on the faked clock
  faked_time "$bin_dir/$1" "$moment"
  spawn_as_user "${desktop[@]}" "${faked[@]}" "$bin_dir/$1" >"$session_dir/$1.log" 2>&1
  running+=($!)
  pid_of[$1]=$!
}

# The content of each window is the form's size, fitted to whole device pixels; its buffer, the
# content alone (the title bar is KWin's).
declare -A pid_of
# fits PROGRAM SCALE: the window's content and buffer are what the scale asks.
fits() {
  local w h expected
  node=$(kwin_window "${pid_of[$1]}" "${caption[$1]}") && [[ "$node" != null ]] || return 1
  w=${form_width[$1]} h=${form_height[$1]}
  expected=$(python3 -c 'import sys
s = float(sys.argv[1])
whole = lambda n: next(m for m in range(n, n + 8) if abs(m * s - round(m * s)) < 1e-6)
print([whole(int(sys.argv[2])), whole(int(sys.argv[3]))])' "$2" "$w" "$h")
  [[ "$(field "$node" 'v["client"][2:]')" == "$expected" && "$(field "$node" 'v["buffer"][2:]')" == "$expected" ]]
}
start_kwin
start_input
move_clock "$moment" "@2002-03-05 10:15:40"
for program in dialcolor dialwake; do
  run "$program"
  until_true 20 fits "$program" 1 || fail "$program: $node"
  echo "$program at 1: $node"
done
# The output's scale changed while the windows are open (where kscreen-doctor is at hand), as the
# display settings change it: through KScreen.
# screen_scale: the output's scale as KWin has it now.
screen_scale() { kwin "report(workspace.screens[0].devicePixelRatio)"; }
scale_is() { [[ "$(field "$(screen_scale)" "abs(v - $1) < 1e-6")" == True ]]; }
# ask_scale SCALE: asks KScreen for the scale; true once KWin has it, within 5 s. kscreen-doctor at
# times refuses a change ("applying config failed! Disabling all outputs through configuration
# changes is not allowed") and still exits 0: what it says is kept in kscreen.log, and a change
# not taken said in the test's log.
ask_scale() {
  as_user kscreen-doctor "output.$output.scale.$1" >"$session_dir/kscreen.last" 2>&1 || true
  cat "$session_dir/kscreen.last" >>"$session_dir/kscreen.log"
  until_true 5 scale_is "$1" && return 0
  echo "the scale $1 not taken (KWin has $(screen_scale)); kscreen-doctor said: $(cat "$session_dir/kscreen.last")"
  return 1
}
if command -v kscreen-doctor >/dev/null; then
  output=$(as_user kscreen-doctor -j | python3 -c 'import json, sys; print(json.load(sys.stdin)["outputs"][0]["name"])')
  for scale in 1.25 2 1; do
    # A change refused is asked again, as a person does again in the settings what the desktop
    # did not take: the one request repeated within the deadline, never the test.
    until_true 30 ask_scale "$scale" ||
      fail "KWin did not take the scale $scale (it has $(screen_scale)); kscreen-doctor said: $(tail -n 20 "$session_dir/kscreen.log")"
    for program in dialcolor dialwake; do
      until_true 20 fits "$program" "$scale" || fail "$program, the scale changed to $scale: $node"
      echo "$program, the scale changed to $scale: $node"
    done
  done
else
  echo "no kscreen-doctor: the scales but 1 not tried"
fi

# An alarm at 10:15, set as a person would: a click on the clock focuses it, Return opens the
# dialog (a double-click would open it under the pointer, which the dialog then takes for a
# press of its own), and its "Ok" is clicked where the dialog is. Keys sent as KWin marks the
# dialog active may reach it before its keyboard does (seen under the sanitizers, with another
# test beside): a click lost that way is made again, which keys counted from a focus could not be.
click() { input click "$@"; }
keys() { input key "$@"; }
readonly KEY_ENTER=28 # a Linux key code
# active TITLE: the window, once it has the focus (and so takes clicks and keys as meant).
active() { shown "${pid_of[dialwake]}" "$1" && [[ "$(field "$node" 'v["active"]')" == True ]]; }
move_clock "$moment" "@2002-03-05 10:15:40" # the dialog proposes 10:15, however long the test took so far
node=$(kwin_window "${pid_of[dialwake]}" "${caption[dialwake]}")
click "$(field "$node" "v['client'][0] + $clock_x")" "$(field "$node" "v['client'][1] + $clock_y")"
until_true 10 active "${caption[dialwake]}" || fail "the click did not give dialwake's main window the focus: $node"
keys $KEY_ENTER
until_true 10 active "$dialog_caption" || fail "no alarm dialog: $node"
# The minute it proposes, a minute ahead: time for the clicks on "Ok", and for the main window to
# be minimised, before the alarm comes.
move_clock "$moment" "@2002-03-05 10:14:00"
gone() { ! shown "${pid_of[dialwake]}" "$dialog_caption"; }
# press_ok: clicks "Ok" (125, 100 in the dialog's content) where the dialog is now; true once
# the dialog has closed.
press_ok() {
  gone && return 0
  active "$dialog_caption" || return 1
  click "$(field "$node" 'v["client"][0] + 125')" "$(field "$node" 'v["client"][1] + 100')"
  until_true 3 gone
}
# stacking: KWin's windows from the bottom up, and the pointer, for a failure to show.
stacking() {
  kwin "report({windows: workspace.stackingOrder.map(w => [w.caption, w.active, w.layer,
    [w.clientGeometry.x, w.clientGeometry.y, w.clientGeometry.width, w.clientGeometry.height]]),
    pointer: [workspace.cursorPos.x, workspace.cursorPos.y]})"
}
until_true 20 press_ok ||
  fail "the dialog did not close: $node; KWin: $(stacking); $(tail -n 5 "$session_dir/dialwake.log")"
# minimised: the main window minimised, as KWin's script asks it (again at each look).
minimised() {
  kwin "workspace.windowList().filter(w => w.pid === ${pid_of[dialwake]} && w.caption === '${caption[dialwake]}').forEach(w => { w.minimized = true; }); report(true);" >/dev/null
  shown "${pid_of[dialwake]}" "${caption[dialwake]}" && [[ "$(field "$node" 'v["minimized"]')" == True ]]
}
until_true 10 minimised || fail "KWin did not minimise dialwake's main window: $node"
! shown "${pid_of[dialwake]}" dialwake || fail "the alarm came before its main window was minimised"
move_clock "$moment" "@2002-03-05 10:14:57" # the alarm a few seconds ahead

until_true 30 shown "${pid_of[dialwake]}" dialwake || fail "the alarm's box did not open"
on_screen() { shown "${pid_of[dialwake]}" dialwake && [[ "$(field "$node" 'not v["minimized"] and v["onCurrentDesktop"]')" == True ]]; }
until_true 10 on_screen || fail "the alarm's box is not on the screen: $node"
echo "box: $node"
echo "kwin: ok"
