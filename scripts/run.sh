#!/usr/bin/env bash
# Builds the programs and starts one (dialwake unless named). Without a display it runs the
# program on a virtual one, saves a screenshot of its window and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

usage() {
  cat <<USAGE
Usage: scripts/run.sh [PROGRAM]
Builds the programs and starts PROGRAM, one of: ${programs[*]} (dialwake unless named).
The built programs are in build/dev/programs/. Without a display, PROGRAM runs on a virtual
one and a screenshot of its window is saved.
USAGE
}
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
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target "$program" form_facts
binary=build/dev/programs/$program

# A Wayland session, or an X display that answers: the program runs there, natively.
if [[ -n "${WAYLAND_DISPLAY:-}" ]] || { [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; }; then
  exec "$binary"
fi

source scripts/xvfb.sh
# The program ends before its display, so that it ends as a closed program, not as a lost one;
# each step runs whatever the one before found (a program that ended at its start, say).
at_exit 'stop_processes "${pids[@]}"'
at_exit stop_xvfb
start_xvfb
"$binary" &
pids+=($!)
read_form_facts build/dev/programs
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
