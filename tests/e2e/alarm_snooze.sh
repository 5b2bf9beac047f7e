#!/usr/bin/env bash
# The alarm rings until it is answered, and is answered from its notification. The test's own
# desktop (own_desktop.sh) has for its notification server notify_server, which the test clicks.
# A server with actions is offered "Arrêter" and "Rappel dans 10 minutes"; the sound goes on
# while the box stays open (the capture holds sound written 8 to 16 s after the box came); the
# put-off, clicked, closes the box, silences the sound (nothing written from 1.5 s after the
# click) and arms the same label ten minutes on, which the clock tells a screen reader. A server
# without actions is offered "Afficher" alone; when it is slow to answer and the box is closed
# first, the notification is withdrawn once its id comes.
source "$(dirname "$0")/common.sh"
server_program=${2:?usage: $0 BIN_DIR NOTIFY_SERVER}
with_window_manager
source "$(dirname "$0")/own_desktop.sh"

# The accessibility bus, where there is one, for reading what the clock tells.
launcher=/usr/libexec/at-spi-bus-launcher
if [[ -x $launcher ]] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  desktop+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  spoken=1
fi

# unserved: the notification server's name has left the bus.
unserved() { ! served; }
# serve [OPTION...]: a notification server in place of the one before; `tell` gives it commands
# and $work/served records the calls it had.
serve() {
  if [[ -n "${server:-}" ]]; then
    exec 3>&-
    kill "$server" 2>/dev/null || true
    until_true 10 unserved || true
  fi
  rm -f "$work/commands" "$work/served"
  mkfifo "$work/commands"
  "$server_program" "$@" <"$work/commands" >"$work/served" &
  server=$!
  desktop+=($!)
  exec 3>"$work/commands"
  until_true 10 served || fail "the notification server did not start"
}
tell() { echo "$*" >&3; }
# recorded TEXT: waits for a line of the server's record beginning with TEXT, and prints it.
recorded() { until_true 10 grep -m1 "^$1" "$work/served"; }
# sound_between FROM TO: the sound files written between two moments (seconds since the epoch)
# hold sound.
sound_between() {
  local f
  for f in "$capture"*; do
    [[ -e $f ]] || continue
    awk -v t="$(stat -c %.3Y "$f")" -v a="$1" -v b="$2" 'BEGIN { exit !(t >= a && t <= b) }' &&
      loud "$f" && return 0
  done
  return 1
}
# written_after MOMENT: a sound file was written after that moment.
written_after() {
  local f
  for f in "$capture"*; do
    [[ -e $f ]] || continue
    awk -v t="$(stat -c %.3Y "$f")" -v a="$1" 'BEGIN { exit !(t > a) }' && return 0
  done
  return 1
}
now() { date +%s.%N; }
# box_closed PID: waits for the program's box to go.
box_closed() {
  local pids=("$1")
  until_true 10 no_window dialwake
}
later() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

# A server with actions: the alarm rings on until the put-off is clicked.
serve
start dialwake "2002-03-05 10:15:30" # time to set it, also on a loaded machine
pid=${pids[-1]}
w=$(window_of "$pid" Alarme)
xdotool windowmove "$w" 0 0
set_alarm "$w" "$pid" "Lever"
box=$(window_of "$pid" dialwake 60)
came=$(now)
expect_eq "$(box_text "$box")" "Lever" "the alarm's box"
call=$(recorded notify) || fail "no notification"
id=$(cut -d' ' -f2 <<<"$call")
expect_eq "${call#notify $id }" "Alarme|Lever|default,Afficher,stop,Arrêter,snooze,Rappel dans 10 minutes" \
  "the notification"
monitored "Rappel dans 10 minutes" || fail "the actions are not on the bus"
# The box left open for 16 s: the ringing is what is under test.
let_time_pass "$(awk -v a="$(now)" -v b="$(later "$came" 16.5)" 'BEGIN { printf "%.3f", (b > a ? b - a : 0) }')"
sound_between "$(later "$came" 8)" "$(later "$came" 16)" || fail "no sound 8 to 16 s after the box came"
kill -0 "$pid" || fail "dialwake ended"

clicked=$(now)
tell invoke "$id" snooze
monitored "member=ActionInvoked" || fail "the server's click is not on the bus"
box_closed "$pid" || fail "the put-off did not close the box"
let_time_pass 4 # a silence to hear out: no sound may come
written_after "$(later "$clicked" 1.5)" && fail "sound from 1.5 s after the box closed"
if [[ -n "${spoken:-}" ]]; then
  /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$pid" Alarme \
    "10 heures 16, mardi 5 mars 2002. Alarme le mardi 5 mars 2002 à 10 heures 26 : Lever"
else
  echo "no accessibility bus: what the clock tells of the put-off alarm is not read"
fi
kill "$pid"
wait "$pid" || true

# A server without actions, slow to answer: the box closed first, the notification is withdrawn
# once its id comes.
serve --no-actions --hold
start dialwake "2002-03-05 10:15:30"
pid=${pids[-1]}
w=$(window_of "$pid" Alarme)
set_alarm "$w" "$pid" "Thé"
box=$(window_of "$pid" dialwake 60)
call=$(recorded notify) || fail "no notification"
id=$(cut -d' ' -f2 <<<"$call")
expect_eq "${call#notify $id }" "Alarme|Thé|default,Afficher" "the notification without actions"
xdotool windowfocus --sync "$box" 2>/dev/null || true
key Return
box_closed "$pid" || fail "Return did not close the box"
grep -q "^close" "$work/served" && fail "withdrawn before the id came"
tell answer
recorded "close $id" >/dev/null || fail "the notification was not withdrawn once its id came"

xdotool windowactivate --sync "$w" 2>/dev/null || true
key alt+F4
until_true 20 exited "$pid" || true
wait "$pid" || fail "dialwake did not end cleanly"
echo "alarm_snooze: ok"
