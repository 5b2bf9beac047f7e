#!/usr/bin/env bash
# dialwake for a keyboard-only user with a screen reader: its tree read through the
# accessibility bus (pyatspi) while the keyboard alone sets an alarm.
source "$(dirname "$0")/common.sh"
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "no accessibility bus or pyatspi: skipped"; exit 77; }
with_window_manager

# The accessibility bus of this test's own session, and the toolkit's bridge on it.
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start dialwake "2002-03-05 10:15:40"
w=$(window Alarme)
xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "${pids[-1]}"
