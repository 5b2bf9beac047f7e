#!/usr/bin/env bash
# The end of a session. The X server killed under each program (idle, a message box open,
# dialwake's dialog open) ends it with the one line of a display it cannot reach and status 1:
# no crash, no sanitizer report. SIGTERM, SIGINT and SIGHUP end it in order within a second,
# with status 0: dialwake's alarm box, open when SIGTERM comes, is closed and its notification
# withdrawn (a real notification server, recorded by dbus-monitor). No faked time: the alarm
# is set for the next minute of the real clock.
source "$(dirname "$0")/common.sh"
daemon=/usr/lib/notification-daemon/notification-daemon
for tool in openbox dbus-daemon dbus-monitor dbus-send python3 "$daemon"; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
desktop=() # the X servers, their window managers, the buses: all that is not the programs
at_exit 'stop_processes "${desktop[@]}"'
at_exit 'rm -rf "$work"'

# run PROGRAM: starts it on the current display, its standard error in $work/err; sets pid.
run() {
  "$bin_dir/$1" 2>"$work/err" &
  pid=$!
  pids+=("$pid")
}

# ended PID SECONDS WHAT: the process ends within that time; sets status.
ended() {
  until_true "$2" exited "$1" || fail "$3: still running"
  status=0
  wait "$1" || status=$?
}

# clean WHAT: standard error holds no sanitizer report and no crash.
clean() {
  ! grep -qiE "sanitizer|runtime error|segmentation|core dumped" "$work/err" ||
    fail "$1: $(cat "$work/err")"
}

# new_display: an X server of its own, to be killed, with a window manager: the program's window
# active and a control focused is what the toolkit tears down when the forms are freed.
new_display() {
  start_xvfb
  desktop+=("$XVFB_PID")
  start_window_manager
  desktop+=("$manager")
}
# The accessibility bus, where there is one: its bridge is torn down with the forms too.
launcher=/usr/libexec/at-spi-bus-launcher
if [[ -x $launcher ]]; then
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  desktop+=($!)
fi

# loses_display PROGRAM WHAT [OPEN]: the program's X server is killed, OPEN (a function) first
# run on its window; it must end with status 1 and the one line.
loses_display() {
  new_display
  run "$1"
  local w
  w=$(window_of "$pid" "${caption[$1]}")
  click "$w" "$clock_x" "$clock_y" # the clock takes the focus
  [[ -z "${3:-}" ]] || "$3" "$w"
  { kill -KILL "$XVFB_PID"; wait "$XVFB_PID"; } 2>/dev/null || true
  ended "$pid" 30 "$2"
  clean "$2"
  expect_eq "$status" 1 "$2: exit status"
  expect_eq "$(tail -n 1 "$work/err")" "$1: cannot open the display '$DISPLAY'" "$2: the last line"
  grep -q "X11 connection broke" "$work/err" && fail "$2: the toolkit's own message: $(cat "$work/err")"
  true
}
message_box() { click "$1" 172 75; window_of "$pid" "$program" >/dev/null; } # the polar point's "afficher"
alarm_dialog() { click "$1" "$clock_x" "$clock_y" 2; window_of "$pid" "$dialog_caption" >/dev/null; }

for program in "${programs[@]}"; do
  loses_display "$program" "$program, its display killed"
done
program=dialbare loses_display dialbare "dialbare, its display killed under a message box" message_box
loses_display dialwake "dialwake, its display killed under its dialog" alarm_dialog

# A desktop for the signals: an X server, and the alarm's desktop (a session bus of the test's
# own, its traffic recorded; sound to a file, no sound server) with a notification server on it.
new_display
source "$(dirname "$0")/own_desktop.sh"
NO_AT_BRIDGE=1 "$daemon" >/dev/null 2>&1 &
desktop+=($!)

# ends_on SIGNAL WHAT: the signal ends the program within a second, with status 0. A sanitized
# build's own work at exit (the leak check over the whole heap) takes longer, the more so beside
# other tests on a loaded machine (seen past five seconds there): fifteen seconds.
[[ "$(ldd "$bin_dir/dialwake")" == *libasan* ]] && signal_seconds=15 || signal_seconds=1
ends_on() {
  kill "-$1" "$pid"
  ended "$pid" "$signal_seconds" "$2"
  clean "$2"
  expect_eq "$status" 0 "$2: exit status"
}

# SIGINT with a message box open, SIGHUP with the alarm dialog open.
program=dialplain
run dialplain
message_box "$(window_of "$pid" "${caption[dialplain]}")"
ends_on INT "dialplain with a message box open, SIGINT"
run dialwake
alarm_dialog "$(window_of "$pid" Alarme)"
ends_on HUP "dialwake with its dialog open, SIGHUP"

# SIGTERM with the alarm's box open, as soon as its notification is posted: an alarm set for the next minute, well before its end (the
# minute after 59 wraps to 0 of the same hour: not at a minute 59).
early_in_minute() { (($(date +%-S) <= 45)) && [[ "$(date +%M)" != 59 ]]; }
until_true 80 early_in_minute
run dialwake
set_alarm "$(window_of "$pid" Alarme)" "$pid"
window_of "$pid" dialwake 75 >/dev/null
monitored 'string "Alarme"' || fail "no notification"
# At once: the server's answer (the id to close) is most often still on its way to the program.
ends_on TERM "dialwake with its alarm's box open, SIGTERM"
call=$(python3 "$(dirname "$0")/notify_calls.py" "$work/monitor" Alarme) ||
  fail "the notification was not answered"
id=${call%% *}
monitored "member=CloseNotification" || fail "the notification was not withdrawn"
grep -A1 "member=CloseNotification" "$work/monitor" | grep -q "uint32 $id" ||
  fail "another notification was withdrawn"
echo "session_end: ok"
