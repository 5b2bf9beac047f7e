#!/usr/bin/env bash
# Starting up: without any locale the captions are still right; every window carries the
# program's icon; without a display, with a wrong one, or without its platform plugin a program
# says why in one line and ends with status 1.
source "$(dirname "$0")/common.sh"

# No locale at all, as in a minimal system or a container.
env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE "$bin_dir/dialcolor" 2>/dev/null &
pids+=($!)
w=$(window "${caption[dialcolor]}")
icon=$(xprop -id "$w" _NET_WM_ICON) # whole, before grep: an early close would fail the pipe
[[ "$icon" == *"Icon (48 x 48)"* ]] || fail "no icon on the window"

# refuses ENV...: runs dialbare with these settings; it must end at once with status 1 and one
# line on standard error, which is printed.
refuses() {
  local err status=0
  err=$(env "$@" timeout 20 "$bin_dir/dialbare" 2>&1 >/dev/null) || status=$?
  expect_eq "$status" 1 "status with $*"
  expect_eq "$(printf '%s\n' "$err" | wc -l)" 1 "lines on standard error with $*: '$err'"
  printf '%s\n' "$err"
}
[[ "$(refuses -u DISPLAY)" == "dialbare: cannot open a display: DISPLAY is not set" ]] ||
  fail "no display"
[[ "$(refuses DISPLAY=:4242)" == "dialbare: cannot open the display ':4242'" ]] ||
  fail "wrong display"
[[ "$(refuses QT_QPA_PLATFORM=nosuch)" == *"platform plugin 'nosuch'"* ]] || fail "no plugin"
echo "startup: ok"
