#!/usr/bin/env bash
# Measures the four programs side by side with xclock and a minimal Qt window on one virtual X
# server: start-up, peak memory, CPU per tick and wake-ups over a minute of idle running; then
# micro-benchmarks, the instructions of one tick, and the accuracy of a real clock over ten
# minutes (one with --quick). Prints a table and writes it to bench/RESULTS.md.
set -euo pipefail
cd "$(dirname "$0")/.."
accuracy_seconds=600
[[ "${1:-}" == "--quick" ]] && accuracy_seconds=60
idle_seconds=60

scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' x11-apps 2>/dev/null | grep -q "install ok installed"; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends x11-apps >/dev/null
fi
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" >/dev/null 2>&1
bin=build/bench/programs
benchbin=build/bench/bench

source scripts/lib.sh
source scripts/xvfb.sh
XVFB_SCREEN=3200x1200x24 start_xvfb
running=() # not `pids`: xclock names no process on its window, so windows are found by caption alone
trap 'kill "${running[@]}" 2>/dev/null; stop_xvfb' EXIT

# The accuracy harness runs on its own (offscreen) while the rest is measured.
accuracy_log=$(mktemp)
"$benchbin/accuracy" "$accuracy_seconds" >"$accuracy_log" 2>/dev/null &
accuracy_pid=$!

# dialwake_x2: dialwake on a screen at twice the scale, its clock drawn at device resolution.
names=(dialwake dialbare dialplain dialcolor dialwake_x2 xclock qt_floor)
declare -A command
for p in dialbare dialplain dialcolor dialwake; do command[$p]="$bin/$p"; done
command[dialwake_x2]="env QT_SCALE_FACTOR=2 $bin/dialwake"
caption[dialwake_x2]=${caption[dialwake]}
command[xclock]="xclock -analog -update 1 -geometry 164x164"
command[qt_floor]="$benchbin/qt_floor"
caption+=([xclock]="xclock" [qt_floor]="Qt floor")

now_ns() { date +%s%N; }

# Start to window shown: the median of seven starts, in milliseconds. The programs take turns,
# so that a slow moment of the machine falls on all of them alike.
declare -A startup_times startup
for _ in 1 2 3 4 5 6 7; do
  for name in "${names[@]}"; do
    t0=$(now_ns)
    ${command[$name]} 2>/dev/null &
    pid=$!
    until [[ -n "$(find_window "${caption[$name]}")" ]]; do sleep 0.002; done
    startup_times[$name]+="$(( ($(now_ns) - t0) / 1000000 )) "
    kill "$pid"; wait "$pid" 2>/dev/null || true
    sleep 0.3
  done
done
for name in "${names[@]}"; do
  startup[$name]=$(printf '%s\n' ${startup_times[$name]} | sort -n | sed -n 4p)
done

# CPU (all threads, from the scheduler's own accounting) and wake-ups of a process: its threads'
# voluntary context switches, each a sleep ended by a wake-up. (Involuntary ones count the other
# programs and the X server taking the two cores, not anything the program asked for.)
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {print s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }

declare -A pid_of
x=0
for name in "${names[@]}"; do
  ${command[$name]} 2>/dev/null &
  pid_of[$name]=$!
  running+=($!)
  # Ours by their process (two show "Alarme"); xclock names none on its window.
  [[ $name == xclock ]] && pids=() || pids=("${pid_of[$name]}")
  until w=$(find_window "${caption[$name]}") && [[ -n "$w" ]]; do sleep 0.05; done
  xdotool windowmove "$w" "$x" 40 # side by side, nothing hidden
  eval "$(xdotool getwindowgeometry --shell "$w")"
  x=$((x + WIDTH + 30))
done
sleep 10 # let the start-up exposes and the moves settle
declare -A cpu0 cs0
for name in "${names[@]}"; do cpu0[$name]=$(cpu_ns "${pid_of[$name]}"); cs0[$name]=$(switches "${pid_of[$name]}"); done
sleep "$idle_seconds"
declare -A per_tick wakeups peak
for name in "${names[@]}"; do
  p=${pid_of[$name]}
  per_tick[$name]=$(( ($(cpu_ns "$p") - cpu0[$name]) / idle_seconds / 1000 ))
  wakeups[$name]=$(( ($(switches "$p") - cs0[$name]) * 60 / idle_seconds ))
  peak[$name]=$(awk '/VmHWM/ {print $2}' /proc/"$p"/status)
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

micro=$("$benchbin/clock_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_min_time=0.2 2>/dev/null | awk '/_median/ {printf "| %s | %s %s |\n", $1, $4, $5}')
cg=$(mktemp)
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$cg" \
  "$benchbin/tick_instructions" >/dev/null 2>&1
instructions=$(awk '/^totals:/ {print int($2 / 100); exit}' "$cg")
rm -f "$cg"
wait "$accuracy_pid" || true

{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo), $(free -g | awk '/Mem/ {print $2}') GiB, Xvfb; ${idle_seconds} s idle."
  echo
  echo "| Program | Start to window (ms, median of 7) | Peak memory (KiB) | CPU per tick (µs) | Wake-ups a minute |"
  echo "|---|---|---|---|---|"
  for name in "${names[@]}"; do
    echo "| $name | ${startup[$name]} | ${peak[$name]} | ${per_tick[$name]} | ${wakeups[$name]} |"
  done
  echo
  echo "| dialwake against | start | memory | CPU per tick | wake-ups |"
  echo "|---|---|---|---|---|"
  for peer in xclock qt_floor; do
    echo "| $peer | $(ratio "${startup[dialwake]}" "${startup[$peer]}") | $(ratio "${peak[dialwake]}" "${peak[$peer]}") | $(ratio "${per_tick[dialwake]}" "${per_tick[$peer]}") | $(ratio "${wakeups[dialwake]}" "${wakeups[$peer]}") |"
  done
  echo
  echo "| Micro-benchmark (median of 5) | CPU |"
  echo "|---|---|"
  echo "$micro"
  echo
  echo "One tick of dialwake's window (drawing and repaint, offscreen): ${instructions} instructions (callgrind)."
  echo
  echo "Accuracy over ${accuracy_seconds} s on the real timer: $(cat "$accuracy_log")"
} | tee bench/RESULTS.md
rm -f "$accuracy_log"
