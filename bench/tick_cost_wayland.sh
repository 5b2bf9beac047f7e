#!/usr/bin/env bash
# The instructions one tick costs natively on Wayland, under callgrind: dialwake and qt_floor on a
# headless sway (pixman renderer), each on an output of its own, with dialwake of another build
# beside them when given (BEFORE_BIN_DIR: the build before a change); and the same dialwake and
# qt_floor on X11 (an Xvfb each, with openbox). All started at once and counted over the same
# seconds, so that a busy moment of the machine falls on all. Prints a table.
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
die() { echo "$*" >&2; exit 1; }
[[ -x "$bin/dialwake" && -x "$floor" ]] || die "no $bin/dialwake or $floor"
[[ -z "$before" || -x "$before/dialwake" ]] || die "no $before/dialwake"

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

# The session's user runs the Wayland programs, from folders of its own, and writes their counts.
copy_for_user() { # NAME FILE: the file, as the session's user may run it
  mkdir -p "$sway_dir/$1"
  cp "$2" "$sway_dir/$1/"
  ((EUID != 0)) || chown -R "$session_user:" "$sway_dir/$1"
  echo "$sway_dir/$1/$(basename "$2")"
}
declare -A cmd_of title_of kind_of out_of pid_of display_of bus_of on_of off_of tick_of seconds_of
add() { # NAME PLATFORM COMMAND TITLE
  kind_of[$1]=$2 cmd_of[$1]=$3 title_of[$1]=$4
  names+=("$1")
}
names=()
add dialwake_wayland wayland "$(copy_for_user after "$bin/dialwake")" "${caption[dialwake]}"
[[ -z "$before" ]] ||
  add dialwake_before_wayland wayland "$(copy_for_user before "$before/dialwake")" "${caption[dialwake]}"
add qt_floor_wayland wayland "$(copy_for_user floor "$floor")" "Qt floor"
add dialwake_x11 x11 "$bin/dialwake" "${caption[dialwake]}"
add qt_floor_x11 x11 "$floor" "Qt floor"

now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
line_written() { [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]]; }
wm_started() {
  [[ -e "$1" && "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]
}
# desktop NAME: an Xvfb, openbox on it once its start-up is over, and a session bus, for one X11
# program.
desktop() {
  start_xvfb
  servers+=("$XVFB_PID")
  display_of[$1]=$DISPLAY
  openbox --startup "touch $work/$1.wm" >/dev/null 2>&1 &
  helpers+=($!)
  until_true 30 wm_started "$work/$1.wm" || die "openbox did not start on $DISPLAY in 30 s"
  dbus-daemon --session --nofork --print-address=3 3>"$work/$1.bus" 2>/dev/null &
  helpers+=($!)
  until_true 30 line_written "$work/$1.bus" || die "no session bus for $1 in 30 s"
  bus_of[$1]=$(<"$work/$1.bus")
}

# run NAME: the program under callgrind, which counts nothing until switched on.
run() {
  if [[ ${kind_of[$1]} == wayland ]]; then
    out_of[$1]=$sway_dir/$1.out
    spawn_as_user QT_QPA_PLATFORM=wayland valgrind --tool=callgrind --instr-atstart=no \
      --callgrind-out-file="${out_of[$1]}" "${cmd_of[$1]}" >"$work/$1.log" 2>&1
  else
    out_of[$1]=$work/$1.out
    DISPLAY=${display_of[$1]} DBUS_SESSION_BUS_ADDRESS=${bus_of[$1]} QT_QPA_PLATFORM=xcb \
      valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="${out_of[$1]}" \
      "${cmd_of[$1]}" >"$work/$1.log" 2>&1 &
  fi
  pid_of[$1]=$!
  running+=($!)
}
# control NAME OPTION...: callgrind_control for the program (as the user that runs it); prints
# when it took effect (the call's midpoint, in µs).
control() {
  local before_us said
  before_us=$(now_us)
  if [[ ${kind_of[$1]} == wayland ]]; then
    said=$(as_user callgrind_control "${@:2}" "${pid_of[$1]}" 2>&1) || true
  else
    said=$(callgrind_control "${@:2}" "${pid_of[$1]}" 2>&1) || true
  fi
  [[ "$said" == *OK.* ]] || die "callgrind_control ${*:2} for $1 failed: $said"
  echo $(((before_us + $(now_us)) / 2))
}
pass_until() {
  local left=$(($1 - $(now_us)))
  ((left <= 0)) || let_time_pass "$(awk -v us="$left" 'BEGIN {printf "%.3f", us / 1e6}')"
}

for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == x11 ]]; then desktop "$name"; fi
done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
workspace=0
for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == wayland ]]; then
    node=$(sway_window "${pid_of[$name]}" "${title_of[$name]}" 120) ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
    [[ "$(field "$node" 'v["shell"]')" == xdg_shell ]] || die "$name is not native on sway"
    workspace=$((workspace + 1)) # an output of its own: nothing covers it
    as_user swaymsg "[pid=${pid_of[$name]}] move container to workspace $workspace" >/dev/null
    as_user swaymsg "workspace $workspace" >/dev/null
  else
    DISPLAY=${display_of[$name]} window "${title_of[$name]}" 120 >/dev/null ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
  fi
done

pass_until $((launched + start_seconds * 1000000))
for name in "${names[@]}"; do on_of[$name]=$(control "$name" -i on); done
pass_until $((on_of[${names[0]}] + measured_seconds * 1000000))
for name in "${names[@]}"; do off_of[$name]=$(control "$name" -d); done

for name in "${names[@]}"; do
  total=$(awk '/^(totals|summary):/ {print $2; exit}' "${out_of[$name]}.1" 2>/dev/null || true)
  [[ -n "$total" ]] || die "no callgrind dump for $name"
  seconds_of[$name]=$(awk -v us=$((off_of[$name] - on_of[$name])) 'BEGIN {printf "%.2f", us / 1e6}')
  tick_of[$name]=$(awk -v n="$total" -v s="${seconds_of[$name]}" 'BEGIN {printf "%d", n / s + 0.5}')
  if [[ -n "${KEEP_COUNTS:-}" ]]; then mkdir -p "$KEEP_COUNTS" && cp "${out_of[$name]}.1" "$KEEP_COUNTS/$name.out"; fi
done

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on sway" \
  "(headless, pixman) and X11 (Xvfb, openbox), ${measured_seconds} s after ${start_seconds} s" \
  "of start-up, all at once; Qt $(dpkg-query -W -f '${Version}' 'libqt6core6*' 2>/dev/null || true)."
echo
echo "| Program | Instructions a tick | exactly | seconds counted |"
echo "|---|---|---|---|"
for name in "${names[@]}"; do
  k=$(awk -v n="${tick_of[$name]}" 'BEGIN {printf "%.0fk", n / 1000}')
  echo "| ${name//_/ } | $k | ${tick_of[$name]} | ${seconds_of[$name]} |"
done
