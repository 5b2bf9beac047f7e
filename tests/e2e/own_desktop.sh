# The alarm's desktop, of the test's own (sourced after common.sh and with_window_manager): a
# session bus whose traffic dbus-monitor records in $work/monitor, and, in a private HOME with no
# sound server, ALSA's default device written to the file $capture (the file plugin over a null
# slave, which takes the samples as fast as they come: a sound is written at once, whole, when it
# starts, and each sound to a file of its own, $capture, then $capture.0001 and on). The
# processes it starts are in `desktop`.
for tool in dbus-daemon dbus-monitor dbus-send python3; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
desktop=()
trap 'cleanup; kill "${desktop[@]}" $wm 2>/dev/null; stop_xvfb; rm -rf "$work"' EXIT

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" 2>"$work/bus.log" &
desktop+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
for _ in $(seq 50); do [[ -S $work/bus ]] && break; sleep 0.1; done
dbus-monitor --session >"$work/monitor" 2>&1 &
desktop+=($!)

export HOME=$work/home CANBERRA_DRIVER=alsa
mkdir -p "$HOME"
capture=$work/sound.raw
cat >"$HOME/.asoundrc" <<ASOUNDRC
pcm.!default {
  type file
  slave.pcm "null"
  file "$capture"
  format "raw"
  truncate false
}
ASOUNDRC

# served: the notification server has its name on the bus.
served() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q true
}
# loudness FILE: the peak of the 16-bit samples written there, 0 for silence or no file.
loudness() {
  python3 -c 'import array, sys
try: data = open(sys.argv[1], "rb").read()
except OSError: data = b""
print(max(map(abs, array.array("h", data[:len(data) // 2 * 2])), default=0))' "$1"
}
# heard: waits for sound in the capture.
heard() {
  for _ in $(seq 50); do (($(loudness "$capture") > 1000)) && return 0; sleep 0.1; done
  return 1
}
# monitored TEXT: waits for a line of the bus record.
monitored() {
  for _ in $(seq 50); do grep -qF -- "$1" "$work/monitor" && return 0; sleep 0.1; done
  return 1
}

# set_alarm WINDOW PID LABEL: an alarm at the next minute, its label pasted into the dialog.
set_alarm() {
  click "$1" 175 175 2
  local d
  d=$(window_of "$2" "Programmation de l'alarme")
  click "$d" 170 66 # the label
  paste_in "$3"
  click "$d" 312 18 # the minute
  key Up
  click "$d" 125 100 # Ok
  until_true 5 no_window "Programmation de l'alarme" || fail "the dialog stayed open"
}
