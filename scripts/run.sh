#!/usr/bin/env bash
# Builds the programs and starts one (dialwake unless named); with --windows, the Windows build's
# under Wine. Without a display it runs the program on a virtual one, saves a screenshot of its
# window and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

usage() {
  cat <<USAGE
Usage: scripts/run.sh [--windows] [PROGRAM]
Builds the programs and starts PROGRAM, one of: ${programs[*]} (dialwake unless named).
The built programs are in build/dev/programs/. Without a display, PROGRAM runs on a virtual
one and a screenshot of its window is saved.
With --windows, builds the Windows build (the windows preset, build/windows/programs/) and runs
PROGRAM.exe under Wine, in the Wine prefix build/windows/wine-run.
USAGE
}
windows=0
if [[ "${1:-}" == --windows ]]; then
  windows=1
  shift
fi
program=${1:-dialwake}
case $program in
  -h | --help) usage; exit 0 ;;
esac
if [[ " ${programs[*]} " != *" $program "* ]] || (($# > 1)); then
  echo "scripts/run.sh: unknown program '$*'; name one of: ${programs[*]}" >&2
  exit 2
fi

builds_are_mine
scripts/install-deps.sh
if ((windows)); then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$(nproc)" --target "$program" form_facts
  bin_dir=build/windows/programs
  # A prefix of its own, not the tests': made (with no display) by the first look at the facts.
  export WINEPREFIX=$PWD/build/windows/wine-run WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  facts=$(scripts/wine_run.sh "$WINEPREFIX" "$bin_dir/form_facts.exe") ||
    { echo "cannot read the forms' facts from $bin_dir/form_facts.exe" >&2; exit 1; }
  wineserver -w # a server begun without a display would keep the program's windows off it
  read_form_facts() { eval "${facts//$'\r'/}"; } # Wine's console ends lines with CR LF
  binary=(wine "$bin_dir/$program.exe")
else
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j"$(nproc)" --target "$program" form_facts
  bin_dir=build/dev/programs
  binary=("$bin_dir/$program")
fi

# A Wayland session, or an X display that answers: the program runs there, natively.
if [[ -n "${WAYLAND_DISPLAY:-}" ]] || { [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; }; then
  exec "${binary[@]}"
fi

source scripts/xvfb.sh
# The program ends before its display, so that it ends as a closed program, not as a lost one;
# each step runs whatever the one before found (a program that ended at its start, say).
at_exit 'stop_processes "${pids[@]}"'
# Wine's server and its programs keep to the display they began on: they end before it.
((windows)) && at_exit 'wineserver -k 2>/dev/null'
at_exit stop_xvfb
start_xvfb
"${binary[@]}" &
pids+=($!)
read_form_facts "$bin_dir"
# Wine's windows belong to its own processes, not to the one started: on this private display any
# window with the caption is the program's.
((windows)) && pids=()
w=$(window "${caption[$program]}")
# The shot once a tick has drawn the hands: once the window has changed since its first look
# (dialbare's clock, which does not tick, after 3 s of holding still).
shot=$PWD/build/$program.png
first=$(mktemp --suffix=.png)
at_exit 'rm -f "$first"'
import -window "$w" "$first"
ticked() {
  import -window "$w" "$shot"
  [[ "$(differing_pixels "$first" "$shot")" != 0 ]]
}
until_true 3 ticked || true
echo "No display here: $program ran on a virtual one; its window is in $shot"
