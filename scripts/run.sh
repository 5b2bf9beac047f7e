#!/usr/bin/env bash
# Builds the programs and starts one (dialwake unless named). Without a display it runs the
# program on a virtual one, saves a screenshot of its window and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-dialwake}

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target "$program"
binary=build/dev/programs/$program

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary"
fi

source scripts/xvfb.sh
start_xvfb
"$binary" &
pid=$!
trap 'kill $pid 2>/dev/null; stop_xvfb' EXIT
caption=$(case $program in dialbare) echo "Les bases";; dialplain) echo "Horloge simple";;
          dialcolor) echo "Améliorations";; dialwake) echo "Alarme";; esac)
window=$(xdotool search --sync --name "^${caption}\$" | head -n 1)
sleep 1.5 # let the first tick draw the hands
shot=$PWD/build/$program.png
import -window "$window" "$shot"
echo "No display here: $program ran on a virtual one; its window is in $shot"
