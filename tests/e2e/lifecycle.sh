#!/usr/bin/env bash
# Each program asked by the window manager to close while a modal box is open: the box keeps
# the window from closing, as a modal box does, and once the boxes are closed, so is the program,
# with status 0 and in time: no crash, no hang. For dialwake also with its alarm dialog open, and with
# the alarm's own box opened over that dialog.
source "$(dirname "$0")/common.sh"
wm_close=${2:?usage: $0 BIN_DIR WM_CLOSE}

# closes_cleanly PID WINDOW WHAT MODALS...: asks the window to close; while the program runs on,
# the modal windows (named by caption, topmost first) must still be there, and are closed in turn.
closes_cleanly() {
  local pid=$1 w=$2 what=$3 modal id
  shift 3
  "$wm_close" "$w"
  until_true 2 exited "$pid" || {
    for modal in "$@"; do
      id=$(window "$modal")
      "$wm_close" "$id"
      until_true 10 no_window "$modal" || fail "$what: '$modal' did not close when asked"
    done
    "$wm_close" "$w"
    until_true 20 exited "$pid" || fail "$what: still running after being asked to close"
  }
  local status=0
  wait "$pid" || status=$?
  expect_eq "$status" 0 "$what: exit status"
}

for program in "${programs[@]}"; do
  start "$program"
  pid=${pids[-1]}
  w=$(window "${caption[$program]}")
  click "$w" 172 75 # the polar point's "afficher"
  window "$program" >/dev/null
  closes_cleanly "$pid" "$w" "$program with a message box open" "$program"
done

start dialwake
pid=${pids[-1]}
w=$(window "${caption[dialwake]}")
click "$w" "$clock_x" "$clock_y" 2
window "$dialog_caption" >/dev/null
closes_cleanly "$pid" "$w" "dialwake with its dialog open" "$dialog_caption"

# An alarm for 10:16, set at about 10:15:45; the dialog opened again; the alarm fires over it.
start dialwake "2002-03-05 10:15:40"
pid=${pids[-1]}
w=$(window "${caption[dialwake]}")
set_alarm "$w" "$pid"
click "$w" "$clock_x" "$clock_y" 2
window "$dialog_caption" >/dev/null
window dialwake 40 >/dev/null # the alarm, over the dialog
closes_cleanly "$pid" "$w" "dialwake with its alarm over its dialog" dialwake \
  "$dialog_caption"
echo "lifecycle: ok"
