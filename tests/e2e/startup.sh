#!/usr/bin/env bash
# Starting up: without any locale the captions are still right; every window carries the
# program's icon; without a display, with a wrong one, or without its platform plugin a program
# says why in one line and ends with status 1; a Wayland display that cannot be reached leaves
# the program on X11 where there is one, and names itself where there is none, as does a missing
# Wayland plugin.
source "$(dirname "$0")/common.sh"

# No locale at all, as in a minimal system or a container.
env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE "$bin_dir/dialcolor" 2>/dev/null &
pids+=($!)
w=$(window "${caption[dialcolor]}")
icon=$(xprop -id "$w" _NET_WM_ICON) # whole, before grep: an early close would fail the pipe
for side in 16 32 48 64 128; do
  [[ "$icon" == *"Icon ($side x $side)"* ]] || fail "no $side-pixel icon on the window"
done

# refuses ENV...: runs dialbare (or $program) with these settings; it must end at once with status 1 and one
# line on standard error, which is printed.
refuses() {
  local err status=0
  err=$(env "$@" timeout 20 "${program:-$bin_dir/dialbare}" 2>&1 >/dev/null) || status=$?
  expect_eq "$status" 1 "status with $*"
  expect_eq "$(printf '%s\n' "$err" | wc -l)" 1 "lines on standard error with $*: '$err'"
  printf '%s\n' "$err"
}
[[ "$(refuses -u DISPLAY)" == "dialbare: cannot open a display: DISPLAY is not set" ]] ||
  fail "no display"
[[ "$(refuses DISPLAY=:4242)" == "dialbare: cannot open the display ':4242'" ]] ||
  fail "wrong display"
[[ "$(refuses QT_QPA_PLATFORM=nosuch)" == *"platform plugin 'nosuch'"* ]] || fail "no plugin"
socket=dial-no-such-wayland-$$
[[ "$(refuses -u DISPLAY WAYLAND_DISPLAY=$socket)" == \
  "dialbare: cannot connect to the Wayland display '$socket'" ]] || fail "unreachable Wayland"
[[ "$(refuses DISPLAY=:4242 WAYLAND_DISPLAY=$socket)" == \
  "dialbare: cannot connect to the Wayland display '$socket'; cannot open the display ':4242'" ]] ||
  fail "unreachable Wayland and X11"

# A toolkit without its Wayland plugin: the program beside a qt.conf whose plugins lack it.
plugins=$(mktemp -d)
at_exit 'rm -rf "$plugins"'
qt_plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' | head -n 1)")/..
mkdir "$plugins/platforms"
for d in "$qt_plugins"/*; do [[ $d == */platforms ]] || ln -s "$(realpath "$d")" "$plugins/"; done
ln -s "$(realpath "$qt_plugins/platforms/libqxcb.so")" "$plugins/platforms/"
cp "$bin_dir/dialbare" "$plugins/"
printf '[Paths]\nPlugins = %s\n' "$plugins" >"$plugins/qt.conf"
[[ "$(program=$plugins/dialbare refuses -u DISPLAY WAYLAND_DISPLAY=wayland-0)" == \
  "dialbare: cannot use Wayland: its platform plugin is not installed (qt6-wayland)" ]] ||
  fail "no Wayland plugin"

# A Wayland display that cannot be reached, beside a working X11: the program comes up on X11.
WAYLAND_DISPLAY=$socket "$bin_dir/dialplain" 2>/dev/null &
pids+=($!)
window "${caption[dialplain]}" >/dev/null || fail "no X11 window beside an unreachable Wayland"
echo "startup: ok"
