#!/usr/bin/env bash
# dialplain's CPU per tick natively on Wayland (a headless sway, pixman renderer) beside the same
# program on X11 (Xvfb), both running at once over the same minute, so that a busy moment of the
# machine falls on both. Prints two table rows and their ratio; run.sh adds them to its table.
#   bench/wayland.sh [BIN_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bench/programs}
idle_seconds=${2:-60}
[[ -x "$bin/dialplain" ]] || {
  echo "no $bin/dialplain: build the bench preset first" >&2
  exit 1
}

source scripts/lib.sh
source scripts/xvfb.sh
source tests/e2e/sway.sh
start_xvfb
start_sway <<'EOF'
xwayland disable
output HEADLESS-1 mode 1280x1024 scale 1
for_window [app_id="^dial"] floating enable
EOF
running=()
trap 'kill "${running[@]}" 2>/dev/null; stop_sway; stop_xvfb' EXIT

# The same counters as run.sh: CPU of all threads from the scheduler's accounting.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }

QT_QPA_PLATFORM=xcb "$bin/dialplain" 2>/dev/null &
x11=$!
running+=($x11)
spawn_as_user "$bin/dialplain" 2>/dev/null
wayland=$!
running+=($wayland)
pids=("$x11")
window "${caption[dialplain]}" 20 >/dev/null
node=$(sway_window "$wayland" "${caption[dialplain]}" 20) || { echo "no window on sway" >&2; exit 1; }
[[ "$(field "$node" 'n["shell"]')" == xdg_shell ]] || { echo "not native on sway" >&2; exit 1; }
sleep 10 # the start-up settled
x0=$(cpu_ns "$x11")
w0=$(cpu_ns "$wayland")
sleep "$idle_seconds"
x_tick=$((($(cpu_ns "$x11") - x0) / idle_seconds / 1000))
w_tick=$((($(cpu_ns "$wayland") - w0) / idle_seconds / 1000))
echo "| dialplain on X11 (Xvfb) | $x_tick |"
echo "| dialplain on Wayland (sway, headless) | $w_tick |"
awk -v w="$w_tick" -v x="$x_tick" 'BEGIN { if (x > 0) printf "Wayland against X11, CPU per tick: %.2f\n", w / x }'
