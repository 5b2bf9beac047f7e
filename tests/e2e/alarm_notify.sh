#!/usr/bin/env bash
# The alarm is heard and notified. The test has a desktop of its own: an X server with openbox,
# a D-Bus session with a real notification server (notification-daemon) recorded by
# dbus-monitor, and, in a private HOME with no sound server, ALSA's default device written to a
# file (the file plugin over a null slave). The capture is first shown to work with the
# desktop's own tools, so that a silent capture cannot pass for a silent program; then an alarm
# set through the dialog, its label pasted with accents and markup, comes while its window is
# covered: the box shows the label, the server is asked to show it, with an icon it finds, and
# answers, the file holds sound, and clicking the notification brings the window forward. A
# second alarm's box, closed, withdraws its notification.
source "$(dirname "$0")/common.sh"
daemon=/usr/lib/notification-daemon/notification-daemon
for tool in notify-send canberra-gtk-play "$daemon"; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done
with_window_manager
source "$(dirname "$0")/own_desktop.sh"

export NO_AT_BRIDGE=1 # the toolkit of the server and of canberra-gtk-play: no accessibility bus
"$daemon" >/dev/null 2>&1 &
desktop+=($!)
until_true 10 served || fail "the notification server did not start"
packaging=$(dirname "$0")/../../packaging
# our_icon ICON: a Notify call's icon, found as a server finds it, is one of the programs' icons.
our_icon() {
  local file f
  file=$(python3 "$(dirname "$0")/notify_calls.py" --icon "$1") || return 1
  for f in "$packaging"/icons/dial-*.png "$packaging"/dial.svg; do
    cmp -s "$file" "$f" && return 0
  done
  return 1
}
# called MEMBER ID: the bus record holds a MEMBER message about notification ID.
called() {
  local lines # read whole: grep -q closing the pipe early would fail it under pipefail
  lines=$(grep -A1 "member=$1" "$work/monitor") && grep -q "uint32 $2" <<<"$lines"
}

# The capture works: the theme's alarm sound is heard, a notification is shown and answered.
canberra-gtk-play -i alarm-clock-elapsed || fail "canberra-gtk-play"
heard || fail "the capture holds no sound from canberra-gtk-play"
rm -f "$capture"*
notify-send "Essai de la capture"
monitored 'string "Essai de la capture"' || fail "dbus-monitor did not see notify-send"
python3 "$(dirname "$0")/notify_calls.py" "$work/monitor" "Essai de la capture" >/dev/null ||
  fail "the server did not answer notify-send"

# An alarm at 10:16.
label='Réveil <b>thé</b> & café'
start dialwake "2002-03-05 10:15:10" # time to set it, also on a loaded machine
pid=${pids[-1]}
w=$(window_of "$pid" Alarme)
xdotool windowmove "$w" 0 0
set_alarm "$w" "$pid" "$label"

# Covered by another program's window.
start dialplain
cover=$(window "${caption[dialplain]}")
xdotool windowmove --sync "$cover" 0 0
xdotool windowactivate --sync "$cover"

box=$(window_of "$pid" dialwake 70)
expect_eq "$(box_text "$box")" "$label" "the alarm's box"
heard || fail "the alarm was not heard"
monitored 'string "Alarme"' || fail "no notification"
# The server reads markup in a body (notification-daemon says so): the label goes escaped, so
# that it is shown as typed.
escaped='Réveil &lt;b&gt;thé&lt;/b&gt; &amp; café'
call=$(until_true 10 python3 "$(dirname "$0")/notify_calls.py" "$work/monitor" "Alarme") ||
  fail "the notification was not answered: $(cat "$work/monitor")"
id=${call%% *}
# With its desktop entry's id (the entry the package installs), and an icon the server finds:
# run from the build tree, where no icon theme has it, the programs' icon beside them by its
# file's address, also as the notification's image.
IFS='|' read -r app icon rest <<<"${call#* }"
expect_eq "$app|$rest" "dialwake|Alarme|$escaped|default,Afficher,stop,Arrêter,snooze,Rappel dans 10 minutes|desktop-entry=dialwake,image-path=$icon,suppress-sound=true,urgency=2|0" "the Notify call"
[[ -e "$packaging/dialwake.desktop" ]] || fail "no desktop entry dialwake in packaging/"
[[ $icon == file://* ]] || fail "the icon from the build tree is not a file: '$icon'"
our_icon "$icon" || fail "the notification's icon '$icon' is not found as the programs' icon"

# Clicking the notification brings the window forward, with its box, from under the cover.
# shown_bubble: the server's bubble on the screen, if any.
shown_bubble() {
  xdotool search --onlyvisible --pid "${desktop[-1]}" --name '^Notification$' | sort -n | tail -n 1 | grep .
}
bubble=$(until_true 10 shown_bubble) || fail "no notification on the screen"
xdotool windowactivate --sync "$cover"
until_true 10 stacked_above "$cover" "$w" || fail "the cover is not above the clock"
click "$bubble" 20 20
monitored "member=ActionInvoked" || fail "the server did not report the click"
until_true 10 called ActionInvoked "$id" || fail "another notification was clicked"
# forward: the clock and its box above the cover; the window manager restacks in its own time.
forward() { stacked_above "$w" "$cover" && stacked_above "$box" "$cover"; }
until_true 10 forward || true # which one stayed under is told below
stacked_above "$w" "$cover" || fail "the clicked notification did not bring the window forward"
stacked_above "$box" "$cover" || fail "the box stayed under the cover"
xdotool windowfocus --sync "$box" 2>/dev/null || true
key Return
kill -0 "$pid" || fail "dialwake ended"
first=$pid

# Closing the box withdraws the notification (notification-daemon 3.20 answers, and yet leaves
# the bubble on the screen: the call is what is checked).
start dialwake "2002-03-05 10:16:30"
pid=${pids[-1]}
w=$(window_of "$pid" Alarme)
set_alarm "$w" "$pid" "Lever"
box=$(window_of "$pid" dialwake 60)
expect_eq "$(box_text "$box")" "Lever" "the second alarm's box"
monitored 'string "Lever"' || fail "no notification for the second alarm"
call=$(until_true 10 python3 "$(dirname "$0")/notify_calls.py" "$work/monitor" Alarme Lever) ||
  fail "the second notification was not answered"
id=${call%% *}
key Return
monitored "member=CloseNotification" || fail "the notification was not withdrawn"
until_true 10 called CloseNotification "$id" || fail "another notification was withdrawn"

# Both end cleanly when their windows are closed (no sanitizer report either).
for p in "$first" "$pid"; do
  xdotool windowactivate --sync "$(window_of "$p" Alarme)" 2>/dev/null || true
  key alt+F4
  until_true 20 exited "$p" || true
  wait "$p" || fail "dialwake did not end cleanly"
done
echo "alarm_notify: ok"
