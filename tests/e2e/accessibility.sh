#!/usr/bin/env bash
# The programs as a screen reader reads them through the accessibility bus (pyatspi): every
# program's clock, and dialwake while the keyboard alone sets an alarm.
source "$(dirname "$0")/accessibility_bus.sh"
reader=$(dirname "$0")/screen_reader.py

# Every program's clock is there, and tells what it shows.
start dialbare
/usr/bin/python3 "$reader" "${pids[-1]}" "Les bases" ""
start dialplain "2002-03-05 10:15:20"
/usr/bin/python3 "$reader" "${pids[-1]}" "Horloge simple" "10 heures 15"
start dialcolor "2002-03-05 10:15:20"
/usr/bin/python3 "$reader" "${pids[-1]}" "Améliorations" "10 heures 15, mardi 5 mars 2002"
kill "${pids[@]:1}"

start dialwake "2002-03-05 10:15:40"
w=$(window Alarme)
xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
/usr/bin/python3 "$reader" "${pids[-1]}"
