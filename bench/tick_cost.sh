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
die() { echo "$*" >&2; exit 1; }
[[ -x "$bin/dialwake" && -x "$floor" ]] || die "no $bin/dialwake or $floor"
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
declare -A display bus pid win on off tick seconds
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
# line_written FILE: FILE holds a whole line.
line_written() { [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]]; }
# wm_started FILE: openbox has run its start-up command (made FILE) and names itself on the root.
wm_started() {
  [[ -e "$1" && "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]
}

# desktop NAME: an Xvfb, openbox on it once its start-up is over (a window mapped before may stay
# unshown), and a session bus, for one program: display[NAME], bus[NAME].
desktop() {
  start_xvfb
  servers+=("$XVFB_PID")
  display[$1]=$DISPLAY
  openbox --startup "touch $work/$1.wm" >/dev/null 2>&1 &
  helpers+=($!)
  until_true 30 wm_started "$work/$1.wm" || die "openbox did not start on $DISPLAY in 30 s"
  dbus-daemon --session --nofork --print-address=3 3>"$work/$1.bus" 2>/dev/null &
  helpers+=($!)
  until_true 30 line_written "$work/$1.bus" || die "no session bus for $1 in 30 s"
  bus[$1]=$(<"$work/$1.bus")
}

# run NAME: the program under callgrind, which counts nothing until switched on (valgrind's and
# the program's start-up stay out); its process in pid[NAME].
run() {
  # shellcheck disable=SC2086 # the command's words
  DISPLAY=${display[$1]} DBUS_SESSION_BUS_ADDRESS=${bus[$1]} valgrind --tool=callgrind \
    --instr-atstart=no --callgrind-out-file="$work/$1.out" ${command[$1]} >"$work/$1.log" 2>&1 &
  pid[$1]=$!
  running+=($!)
}

# control NAME OPTION...: callgrind_control for the program, which says OK once the program has
# done it; prints when it took effect (the call's midpoint, in µs).
control() {
  local before said
  before=$(now_us)
  said=$(callgrind_control "${@:2}" "${pid[$1]}" 2>&1) || true
  [[ "$said" == *OK.* ]] || die "callgrind_control ${*:2} for $1 failed: $said"
  echo $(((before + $(now_us)) / 2))
}
# pass_until MOMENT: lets the time pass up to that moment (µs), if it is still to come.
pass_until() {
  local left=$(($1 - $(now_us)))
  ((left <= 0)) || let_time_pass "$(awk -v us="$left" 'BEGIN {printf "%.3f", us / 1e6}')"
}
# iconic NAME: the program's window is minimised, as its WM_STATE says.
iconic() {
  [[ "$(DISPLAY=${display[$1]} xprop -id "${win[$1]}" WM_STATE 2>/dev/null)" == *Iconic* ]]
}

for name in "${names[@]}"; do desktop "$name"; done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
for name in "${names[@]}"; do
  win[$name]=$(DISPLAY=${display[$name]} window "${title[$name]}" 120) ||
    die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
done
# Minimising goes through the window manager, which may refuse: only WM_STATE tells.
DISPLAY=${display[dialwake_minimised]} xdotool windowminimize "${win[dialwake_minimised]}"
until_true 20 iconic dialwake_minimised ||
  die "dialwake's window not minimised (WM_STATE not Iconic) 20 s after xdotool windowminimize"

# Switched on and dumped in the same order, each program is counted for the same seconds.
pass_until $((launched + start_seconds * 1000000))
for name in "${names[@]}"; do on[$name]=$(control "$name" -i on); done
pass_until $((on[${names[0]}] + measured_seconds * 1000000))
for name in "${names[@]}"; do off[$name]=$(control "$name" -d); done
iconic dialwake_minimised || die "dialwake's minimised window came back while measured"

# A tick a second: the instructions counted between switching on and the dump (its totals),
# over the seconds between the two.
for name in "${names[@]}"; do
  total=$(awk '/^(totals|summary):/ {print $2; exit}' "$work/$name.out.1" 2>/dev/null || true)
  [[ -n "$total" ]] || die "no callgrind dump for $name"
  seconds[$name]=$(awk -v us=$((off[$name] - on[$name])) 'BEGIN {printf "%.2f", us / 1e6}')
  tick[$name]=$(awk -v n="$total" -v s="${seconds[$name]}" 'BEGIN {printf "%d", n / s + 0.5}')
done

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on X11" \
  "(Xvfb, openbox), ${measured_seconds} s after ${start_seconds} s of start-up, all four at once."
echo
echo "| Program | Instructions a tick | exactly | seconds counted |"
echo "|---|---|---|---|"
for name in "${names[@]}"; do
  k=$(awk -v n="${tick[$name]}" 'BEGIN {printf "%.0fk", n / 1000}')
  echo "| ${name/dialwake_/dialwake } | $k | ${tick[$name]} | ${seconds[$name]} |"
done
echo
echo "| Ratio (three decimals: a target is judged on the figure shown) | |"
echo "|---|---|"
for pair in dialwake_shown:xclock dialwake_shown:qt_floor dialwake_minimised:dialwake_shown; do
  a=${pair%:*} b=${pair#*:}
  echo "| ${a/dialwake_/dialwake } / ${b/dialwake_/dialwake } |" \
    "$(awk -v a="${tick[$a]}" -v b="${tick[$b]}" 'BEGIN {printf "%.3f", a / b}') |"
done
