#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, as the build's emulator (ctest runs the tests
# through it): in a Wine prefix of the build's own, made at its first use, with no display and
# none of Wine's messages beside the program's own output.
#   scripts/wine_run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail

export WINEPREFIX
WINEPREFIX=$(realpath -m "$1") # Wine takes none but an absolute path
shift
# Debian 12's wine runs a 64-bit program through wine64, without asking for wine32 when quiet.
export WINEDEBUG=-all
# No Mono or Gecko offered at the prefix's making: the tests need neither, and nothing may ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# The prefix is made once, under a lock: the tests start side by side, and a second wineboot in
# a prefix being made spoils it. The mark is left only once it is whole.
if [[ ! -e "$WINEPREFIX/.made" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -e "$WINEPREFIX/.made" ]]; then
    # What Wine says while it makes the prefix is kept beside it, shown if it fails.
    wine wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
    wineserver -w
    touch "$WINEPREFIX/.made"
  fi
  exec 9>&-
fi
exec wine "$@"
