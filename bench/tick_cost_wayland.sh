#!/usr/bin/env bash
# The instructions one tick costs natively on Wayland, under callgrind: dialwake and qt_floor on a
# headless sway (pixman renderer), each on an output of its own, a second dialwake hidden in
# sway's scratchpad, with dialwake of another build beside them when given (BEFORE_BIN_DIR: the
# build before a change); and the same dialwake and qt_floor on X11 (an Xvfb each, with openbox).
# All started at once and counted over the same seconds, so that a busy moment of the machine
# falls on all. Prints a table.
#   bench/tick_cost_wayland.sh [BIN_DIR] [BEFORE_BIN_DIR] [START_SECONDS] [MEASURED_SECONDS]
#   (build/ci/programs, none, 25, 30); with KEEP_COUNTS=DIR the callgrind files are kept there, as
#   NAME.out, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/ci/programs}
before=${2:-}
start_seconds=${3:-25}
measured_seconds=${4:-30}
floor=$bin/../bench/qt_floor
[[ -x "$bin/dialwake" && -x "$floor" ]] || { echo "no $bin/dialwake or $floor" >&2; exit 1; }
[[ -z "$before" || -x "$before/dialwake" ]] || { echo "no $before/dialwake" >&2; exit 1; }

source scripts/lib.sh
source scripts/xvfb.sh
source tests/e2e/sway.sh
unset LC_ALL LANGUAGE
export LANG=C.UTF-8
work=$(mktemp -d)
running=() helpers=() servers=()
# Each step of the cleanup runs whatever the one before did; the programs end before their
# window managers, compositor and buses, and those before their servers.
at_exit 'stop_processes "${running[@]}"'
at_exit 'stop_processes "${helpers[@]}"'
at_exit stop_sway
at_exit 'stop_processes "${servers[@]}"'
at_exit 'stop_xvfb; rm -rf "$work"'

start_sway 3 <<'EOF'
xwayland disable
output HEADLESS-1 mode 1280x1024 position 0 0 scale 1
output HEADLESS-2 mode 1280x1024 position 1280 0 scale 1
output HEADLESS-3 mode 1280x1024 position 2560 0 scale 1
workspace 1 output HEADLESS-1
workspace 2 output HEADLESS-2
workspace 3 output HEADLESS-3
for_window [app_id="."] floating enable
EOF

source bench/callgrind_ticks.sh
wake=$(copy_for_user after "$bin/dialwake")
add dialwake_wayland wayland "$wake" "${caption[dialwake]}"
add dialwake_hidden_wayland wayland "$wake" "${caption[dialwake]}"
[[ -z "$before" ]] ||
  add dialwake_before_wayland wayland "$(copy_for_user before "$before/dialwake")" "${caption[dialwake]}"
add qt_floor_wayland wayland "$(copy_for_user floor "$floor")" "Qt floor"
add dialwake_x11 x11 "$bin/dialwake" "${caption[dialwake]}"
add qt_floor_x11 x11 "$floor" "Qt floor"

for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == x11 ]]; then x11_desktop "$name"; fi
done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
workspace=0
for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == wayland ]]; then
    node=$(sway_window "${pid_of[$name]}" "${title_of[$name]}" 120) ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
    [[ "$(field "$node" 'v["shell"]')" == xdg_shell ]] || die "$name is not native on sway"
    if [[ $name == *hidden* ]]; then # shown nowhere: sway withholds its frame callbacks
      as_user swaymsg "[pid=${pid_of[$name]}] move scratchpad" >/dev/null
      continue
    fi
    workspace=$((workspace + 1)) # an output of its own: nothing covers it
    as_user swaymsg "[pid=${pid_of[$name]}] move container to workspace $workspace" >/dev/null
    as_user swaymsg "workspace $workspace" >/dev/null
  else
    DISPLAY=${display_of[$name]} window "${title_of[$name]}" 120 >/dev/null ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
  fi
done

count_ticks "$launched" "$start_seconds" "$measured_seconds" "${names[@]}"
keep_counts

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on sway" \
  "(headless, pixman) and X11 (Xvfb, openbox), ${measured_seconds} s after ${start_seconds} s" \
  "of start-up, all at once; Qt $(qt_version)."
echo
tick_table "${names[@]}"
