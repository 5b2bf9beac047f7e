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

source scripts/lib.sh
source scripts/xvfb.sh
start_xvfb
clock_file=$(mktemp)
trap 'kill "${pids[@]}" 2>/dev/null; rm -f "$clock_file"; stop_xvfb' EXIT
faketime_lib=$(find /usr/lib -name libfaketime.so.1 | head -n 1)

# run PROGRAM: starts it with its local time read from $clock_file, frozen between changes.
run() {
  LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_NO_CACHE=1 \
    DONT_FAKE_MONOTONIC=1 "$bin/$1" 2>/dev/null &
  pids+=($!)
}
set_time() { echo "$1" > "$clock_file"; }
shoot() { sleep "${3:-1.5}"; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }

set_time "2002-03-05 10:08:30"
run dialbare;  shoot "$(window "${caption[dialbare]}")" dialbare 1
run dialplain; shoot "$(window "${caption[dialplain]}")" dialplain
run dialcolor; shoot "$(window "${caption[dialcolor]}")" dialcolor
run dialwake;  w=$(window "${caption[dialwake]}"); shoot "$w" dialwake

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
