#!/usr/bin/env bash
# Runs a test of the Win32 toolkit under Wine on a private X server: its windows need a
# display, which scripts/wine_run.sh (the core's tests' runner) leaves out. The prefix is the
# toolkit tests' own, made at its first use, and serves one run at a time: Wine's server and its
# desktop keep to the display they started on, so each run ends them with its own server.
#   wine_x11_run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail

root=$(dirname "$(realpath "$0")")/../../..
source "$root/scripts/lib.sh"
source "$root/scripts/xvfb.sh"

export WINEPREFIX
WINEPREFIX=$(realpath -m "$1") # Wine takes none but an absolute path
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
at_exit 'wineserver -k 2>/dev/null'
at_exit stop_xvfb
start_xvfb
if [[ ! -e "$WINEPREFIX/.made" ]]; then
  wine wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
wine "$@"
