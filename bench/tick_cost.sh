#!/usr/bin/env bash
# The instructions one tick costs on X11, under callgrind: dialwake shown, dialwake minimised,
# xclock and qt_floor side by side, each on an Xvfb of its own with openbox and in a D-Bus session
# of its own, all started at once and counted over the same seconds, so that a busy moment of
# the machine falls on all (instructions, unlike times, repeat from run to run). Prints a table
# and the ratios the targets use.
#   bench/tick_cost.sh [BIN_DIR] [START_SECONDS] [MEASURED_SECONDS]   (build/ci/programs, 25, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/ci/programs}
start_seconds=${2:-25}
measured_seconds=${3:-30}
floor=$bin/../bench/qt_floor
[[ -x "$bin/dialwake" && -x "$floor" ]] || { echo "no $bin/dialwake or $floor" >&2; exit 1; }
scripts/install-deps.sh x11-apps # xclock

source scripts/lib.sh
source scripts/xvfb.sh
# The programs speak the system's own French whatever the machine's language, and use X11 even
# where a Wayland session is running.
unset LC_ALL LANGUAGE WAYLAND_DISPLAY
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
running=() helpers=() servers=()
# Each step of the cleanup runs whatever the one before did; the programs end before their
# window managers and buses, and those before their servers.
at_exit 'stop_processes "${running[@]}"'
at_exit 'stop_processes "${helpers[@]}"'
at_exit 'stop_processes "${servers[@]}"'
at_exit 'stop_xvfb; rm -rf "$work"'

names=(dialwake_shown dialwake_minimised xclock qt_floor)
declare -A command=([dialwake_shown]="$bin/dialwake" [dialwake_minimised]="$bin/dialwake"
                    [xclock]="xclock -analog -update 1" [qt_floor]="$floor")
declare -A title=([dialwake_shown]="${caption[dialwake]}" [xclock]=xclock [qt_floor]="Qt floor"
                  [dialwake_minimised]="${caption[dialwake]}")
source bench/callgrind_ticks.sh
declare -A win

# run NAME: the program under callgrind, which counts nothing until switched on (valgrind's and
# the program's start-up stay out); its process in pid_of[NAME].
run() {
  out_of[$1]=$work/$1.out
  # shellcheck disable=SC2086 # the command's words
  DISPLAY=${display_of[$1]} DBUS_SESSION_BUS_ADDRESS=${bus_of[$1]} valgrind --tool=callgrind \
    --instr-atstart=no --callgrind-out-file="${out_of[$1]}" ${command[$1]} >"$work/$1.log" 2>&1 &
  pid_of[$1]=$!
  running+=($!)
}
# iconic NAME: the program's window is minimised, as its WM_STATE says.
iconic() {
  [[ "$(DISPLAY=${display_of[$1]} xprop -id "${win[$1]}" WM_STATE 2>/dev/null)" == *Iconic* ]]
}

for name in "${names[@]}"; do x11_desktop "$name"; done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
for name in "${names[@]}"; do
  win[$name]=$(DISPLAY=${display_of[$name]} window "${title[$name]}" 120) ||
    die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
done
# Minimising goes through the window manager, which may refuse: only WM_STATE tells.
DISPLAY=${display_of[dialwake_minimised]} xdotool windowminimize "${win[dialwake_minimised]}"
until_true 20 iconic dialwake_minimised ||
  die "dialwake's window not minimised (WM_STATE not Iconic) 20 s after xdotool windowminimize"

count_ticks "$launched" "$start_seconds" "$measured_seconds" "${names[@]}"
iconic dialwake_minimised || die "dialwake's minimised window came back while measured"

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on X11" \
  "(Xvfb, openbox), ${measured_seconds} s after ${start_seconds} s of start-up, all four at once."
echo
tick_table "${names[@]}"
echo
echo "| Ratio (three decimals: a target is judged on the figure shown) | |"
echo "|---|---|"
for pair in dialwake_shown:xclock dialwake_shown:qt_floor dialwake_minimised:dialwake_shown; do
  a=${pair%:*} b=${pair#*:}
  echo "| ${a/dialwake_/dialwake } / ${b/dialwake_/dialwake } |" \
    "$(awk -v a="${tick_of[$a]}" -v b="${tick_of[$b]}" 'BEGIN {printf "%.3f", a / b}') |"
done
