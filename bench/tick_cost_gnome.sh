#!/usr/bin/env bash
# The instructions one tick costs natively on GNOME's Wayland, under callgrind: on a headless
# GNOME Shell, dialwake shown, dialwake minimised and qt_floor, each in a place of its own on the
# one monitor; and the same dialwake and qt_floor on X11 (an Xvfb each, with openbox). All
# started at once and counted over the same seconds, so that a busy moment of the machine falls
# on all. Prints a table.
#   bench/tick_cost_gnome.sh [BIN_DIR] [START_SECONDS] [MEASURED_SECONDS]
#   (build/ci/programs, 25, 30); with KEEP_COUNTS=DIR the callgrind files are kept there, as
#   NAME.out, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/ci/programs}
start_seconds=${2:-25}
measured_seconds=${3:-30}
floor=$bin/../bench/qt_floor
[[ -x "$bin/dialwake" && -x "$floor" ]] || { echo "no $bin/dialwake or $floor" >&2; exit 1; }

source tests/e2e/gnome_shell.sh
source scripts/xvfb.sh
unset LC_ALL LANGUAGE
export LANG=C.UTF-8
work=$(mktemp -d)
helpers=() servers=()
# After the programs, the shell and its session (gnome_shell.sh's steps): the window managers
# and buses, then their servers.
at_exit 'stop_processes "${helpers[@]}"'
at_exit 'stop_processes "${servers[@]}"'
at_exit 'stop_xvfb; rm -rf "$work"'

start_session
start_gnome_shell

source bench/callgrind_ticks.sh
wayland_env=("${desktop[@]}")
wake=$(copy_for_user dialwake "$bin/dialwake")
add dialwake_gnome wayland "$wake" "${caption[dialwake]}"
add dialwake_minimised_gnome wayland "$wake" "${caption[dialwake]}"
add qt_floor_gnome wayland "$(copy_for_user floor "$floor")" "Qt floor"
add dialwake_x11 x11 "$bin/dialwake" "${caption[dialwake]}"
add qt_floor_x11 x11 "$floor" "Qt floor"

for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == x11 ]]; then x11_desktop "$name"; fi
done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
# Each Wayland window in a column of its own, nothing over it; the minimised one minimised.
left=100
for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == wayland ]]; then
    title=$(printf '%s' "${title_of[$name]}" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))')
    gnome_window "${pid_of[$name]}" "${title_of[$name]}" >/dev/null ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
    shell "place(${pid_of[$name]}, $title, $left, 100)" >/dev/null || die "cannot place $name"
    left=$((left + 700))
    if [[ $name == *minimised* ]]; then
      shell "minimize($title, ${pid_of[$name]})" >/dev/null || die "cannot minimise $name"
    fi
  else
    DISPLAY=${display_of[$name]} window "${title_of[$name]}" 120 >/dev/null ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
  fi
done

count_ticks "$launched" "$start_seconds" "$measured_seconds" "${names[@]}"
keep_counts

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on GNOME Shell" \
  "$(gnome-shell --version | grep -o '[0-9.]*$') (headless) and X11 (Xvfb, openbox), ${measured_seconds} s" \
  "after ${start_seconds} s of start-up, all at once; Qt $(qt_version)."
echo
tick_table "${names[@]}"
