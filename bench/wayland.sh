#!/usr/bin/env bash
# dialplain's CPU per tick natively on Wayland (a headless sway, pixman renderer) beside the same
# program on X11 (Xvfb), and qt_floor (a Qt window repainting a small region once a second) on
# both: all four at once over the same minute, so that a busy moment of the machine falls on all.
# qt_floor's two rows tell what Qt's own repaint costs on each platform. Prints four table rows
# and the ratios; run.sh adds them to its table.
#   bench/wayland.sh [BIN_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bench/programs}
idle_seconds=${2:-60}
floor=${bin%/programs}/bench/qt_floor
[[ -x "$bin/dialplain" && -x "$floor" ]] || {
  echo "no $bin/dialplain or $floor: build the bench preset first" >&2
  exit 1
}

source scripts/lib.sh
source scripts/xvfb.sh
source tests/e2e/sway.sh
running=()
# Each step of the cleanup runs whatever the one before did.
at_exit 'stop_processes "${running[@]}"'
at_exit stop_sway
at_exit stop_xvfb
start_xvfb
start_sway <<'EOF'
xwayland disable
output HEADLESS-1 mode 1280x1024 scale 1
for_window [app_id="^dial"] floating enable
EOF

# The same counters as run.sh: CPU of all threads from the scheduler's accounting.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }

# start_both NAME PROGRAM CAPTION: the program on Xvfb and on sway (as the session's user, from a
# folder it may read); their process ids in x11[NAME] and wayland[NAME], once both windows are up.
declare -A x11 wayland
start_both() {
  QT_QPA_PLATFORM=xcb "$2" 2>/dev/null &
  x11[$1]=$!
  spawn_as_user "$(runnable_by_user "$(dirname "$2")" "$(basename "$2")")/$(basename "$2")" 2>/dev/null
  wayland[$1]=$!
  running+=("${x11[$1]}" "${wayland[$1]}")
  pids=("${x11[$1]}")
  window "$3" 20 >/dev/null
  local node
  node=$(sway_window "${wayland[$1]}" "$3" 20) || { echo "no $1 window on sway" >&2; exit 1; }
  [[ "$(field "$node" 'n["shell"]')" == xdg_shell ]] || { echo "$1 not native on sway" >&2; exit 1; }
}
start_both dialplain "$bin/dialplain" "${caption[dialplain]}"
start_both qt_floor "$floor" "Qt floor"
sleep 10 # the start-up settled
declare -A start
for p in "${x11[@]}" "${wayland[@]}"; do start[$p]=$(cpu_ns "$p"); done
sleep "$idle_seconds"
tick() { echo $((($(cpu_ns "$1") - start[$1]) / idle_seconds / 1000)); }
dx=$(tick "${x11[dialplain]}")
dw=$(tick "${wayland[dialplain]}")
fx=$(tick "${x11[qt_floor]}")
fw=$(tick "${wayland[qt_floor]}")
echo "| dialplain on X11 (Xvfb) | $dx |"
echo "| dialplain on Wayland (sway, headless) | $dw |"
echo "| qt_floor on X11 (Xvfb) | $fx |"
echo "| qt_floor on Wayland (sway, headless) | $fw |"
awk -v dw="$dw" -v dx="$dx" -v fw="$fw" -v fx="$fx" 'BEGIN {
  if (dx > 0 && fx > 0 && fw > 0)
    printf "Wayland against X11, CPU per tick: dialplain %.2f, qt_floor %.2f; dialplain against qt_floor on Wayland: %.2f\n", dw / dx, fw / fx, dw / fw
}'
