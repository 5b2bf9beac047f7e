# The alarm's desktop, of the test's own (sourced after common.sh, on the test's own X server:
# with_window_manager's or one it started itself): a session bus whose traffic dbus-monitor
# records in $work/monitor, and, in a private HOME with no sound server, ALSA's default device
# written to the file $capture (the file plugin over a null slave, which takes the samples as fast
# as they come: a sound is written at once, whole, when it starts, and each sound to a file of its
# own, $capture, then $capture.0001 and on). The processes it starts are added to `desktop`, and
# they go when the test ends, with the folder $work; a test that made $work itself (and
# `desktop`) ends them in its own cleanup.
for tool in dbus-daemon dbus-monitor dbus-send python3; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done

desktop+=()
if [[ -z "${work:-}" ]]; then
  work=$(mktemp -d)
  at_exit 'stop_processes "${desktop[@]}"'
  at_exit 'rm -rf "$work"'
fi

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" 2>"$work/bus.log" &
desktop+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
until_true 10 test -S "$work/bus" || true # not there: the record holds dbus-monitor's error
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
# loud FILE: the file holds sound; heard: waits for sound in the capture.
loud() { (($(loudness "$1") > 1000)); }
heard() { until_true 10 loud "$capture"; }
# monitored TEXT: waits for a line of the bus record.
monitored() { until_true 10 grep -qF -- "$1" "$work/monitor"; }

