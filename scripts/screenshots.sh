#!/usr/bin/env bash
# Makes docs/screenshots/*.png from the real programs on a virtual X server, with the local time
# frozen (libfaketime), so that the same sources give the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target dialbare dialplain dialcolor dialwake
bin=$PWD/build/dev/programs
out=$PWD/docs/screenshots
mkdir -p "$out"

source scripts/xvfb.sh
start_xvfb
clock_file=$(mktemp)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -f "$clock_file"; stop_xvfb' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
faketime_lib=$(find /usr/lib -name libfaketime.so.1 | head -n 1)

# run PROGRAM: starts it with its local time read from $clock_file, frozen between changes.
run() {
  LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_NO_CACHE=1 \
    DONT_FAKE_MONOTONIC=1 "$bin/$1" 2>/dev/null &
  pids+=($!)
}
set_time() { echo "$1" > "$clock_file"; }
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
shoot() { sleep "${3:-1.5}"; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }
click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click --repeat "${4:-1}" --delay 80 1; sleep 0.4; }

set_time "2002-03-05 10:08:30"
run dialbare;  shoot "$(window 'Les bases')" dialbare 1
run dialplain; shoot "$(window 'Horloge simple')" dialplain
run dialcolor; shoot "$(window 'Améliorations')" dialcolor
run dialwake;  w=$(window Alarme); shoot "$w" dialwake

set_time "2002-03-05 10:15:30"
sleep 1.2
click "$w" 175 175 2
d=$(window "Programmation de l'alarme")
click "$d" 170 66
xdotool type --delay 20 "Réunion d'équipe"
click "$d" 312 18
xdotool key Up
shoot "$d" dialogue 0.5
click "$d" 125 100
set_time "2002-03-05 10:16:00"
shoot "$(window dialwake)" alarme 0.5
