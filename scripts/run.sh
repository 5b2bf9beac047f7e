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
if [[ -z "${caption[$program]+set}" ]] || (($# > 1)); then
  echo "scripts/run.sh: unknown program '$*'; name one of: ${programs[*]}" >&2
  exit 2
fi

builds_are_mine
scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target "$program"
binary=build/dev/programs/$program

# A Wayland session, or an X display that answers: the program runs there, natively.
if [[ -n "${WAYLAND_DISPLAY:-}" ]] || { [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; }; then
  exec "$binary"
fi

source scripts/xvfb.sh
start_xvfb
"$binary" &
pids+=($!)
# The program ends before its display, so that it ends as a closed program, not as a lost one.
trap 'kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null; stop_xvfb' EXIT
w=$(window "${caption[$program]}")
sleep 1.5 # let the first tick draw the hands
shot=$PWD/build/$program.png
import -window "$w" "$shot"
echo "No display here: $program ran on a virtual one; its window is in $shot"
