# shellcheck shell=bash
# How bench/tick_cost.sh counts: programs under callgrind that count nothing until switched on,
# each on a display of its own, switched on and dumped in the same order so that each is counted
# for the same seconds. Sourced after scripts/lib.sh and scripts/xvfb.sh (and, for programs on a
# compositor, tests/e2e/session.sh) by a script that has set `work` and the lists `running`,
# `helpers` and `servers`. Per
# program NAME: display_of, bus_of (X11), pid_of, as_of (the command callgrind_control runs
# under: empty, or as_user for a program of the session's user), out_of (its callgrind file),
# on_of, off_of, seconds_of and tick_of.
declare -A display_of bus_of pid_of as_of out_of on_of off_of seconds_of tick_of

die() { echo "$*" >&2; exit 1; }
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
# line_written FILE: FILE holds a whole line.
line_written() { [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]]; }
# wm_started FILE: openbox has run its start-up command (made FILE) and names itself on the root.
wm_started() {
  [[ -e "$1" && "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]
}

# x11_desktop NAME: an Xvfb, openbox on it once its start-up is over (a window mapped before may
# stay unshown), and a session bus, for one program: display_of[NAME], bus_of[NAME].
x11_desktop() {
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

# control NAME OPTION...: callgrind_control for the program, which says OK once the program has
# done it; prints when it took effect (the call's midpoint, in µs).
control() {
  local before said
  before=$(now_us)
  # shellcheck disable=SC2086 # empty, or one word
  said=$(${as_of[$1]:-} callgrind_control "${@:2}" "${pid_of[$1]}" 2>&1) || true
  [[ "$said" == *OK.* ]] || die "callgrind_control ${*:2} for $1 failed: $said"
  echo $(((before + $(now_us)) / 2))
}
# pass_until MOMENT: lets the time pass up to that moment (µs), if it is still to come.
pass_until() {
  local left=$(($1 - $(now_us)))
  ((left <= 0)) || let_time_pass "$(awk -v us="$left" 'BEGIN {printf "%.3f", us / 1e6}')"
}

# count_ticks LAUNCHED START_SECONDS MEASURED_SECONDS NAME...: switches counting on for each
# program once START_SECONDS have passed since LAUNCHED (µs), dumps each MEASURED_SECONDS later,
# and reads from each dump the instructions a tick (a tick a second): tick_of, over seconds_of.
count_ticks() {
  local launched=$1 start=$2 measured=$3 name total
  shift 3
  pass_until $((launched + start * 1000000))
  for name; do on_of[$name]=$(control "$name" -i on); done
  pass_until $((on_of[$1] + measured * 1000000))
  for name; do off_of[$name]=$(control "$name" -d); done
  for name; do
    total=$(awk '/^(totals|summary):/ {print $2; exit}' "${out_of[$name]}.1" 2>/dev/null || true)
    [[ -n "$total" ]] || die "no callgrind dump for $name"
    seconds_of[$name]=$(awk -v us=$((off_of[$name] - on_of[$name])) 'BEGIN {printf "%.2f", us / 1e6}')
    tick_of[$name]=$(awk -v n="$total" -v s="${seconds_of[$name]}" 'BEGIN {printf "%d", n / s + 0.5}')
  done
}

# tick_table NAME...: the table of instructions a tick, in thousands and exactly.
tick_table() {
  local name k
  echo "| Program | Instructions a tick | exactly | seconds counted |"
  echo "|---|---|---|---|"
  for name; do
    k=$(awk -v n="${tick_of[$name]}" 'BEGIN {printf "%.0fk", n / 1000}')
    echo "| ${name//_/ } | $k | ${tick_of[$name]} | ${seconds_of[$name]} |"
  done
}

# The programs to count: per program NAME, kind_of (wayland or x11), cmd_of (its words) and
# title_of; the names in `names`, in the order they are added. A Wayland one runs in the
# compositor's session (tests/e2e/session.sh), started before they are added.
declare -A kind_of cmd_of title_of
names=()
# wayland_env: what a Wayland program is started with besides the session (the desktop's name).
wayland_env=()

# copy_for_user NAME FILE: the file, in a folder of the session's own, as its user may run it.
copy_for_user() {
  mkdir -p "$session_dir/$1"
  cp "$2" "$session_dir/$1/"
  ((EUID != 0)) || chown -R "$session_user:" "$session_dir/$1"
  echo "$session_dir/$1/$(basename "$2")"
}
# add NAME PLATFORM COMMAND TITLE: a program to count, natively on wayland or on x11; COMMAND
# is split into words at its spaces.
add() {
  kind_of[$1]=$2 cmd_of[$1]=$3 title_of[$1]=$4
  names+=("$1")
}
# run NAME: the program under callgrind, which counts nothing until switched on; a Wayland one
# as the session's user, who writes its count.
run() {
  local words
  read -ra words <<<"${cmd_of[$1]}"
  if [[ ${kind_of[$1]} == wayland ]]; then
    out_of[$1]=$session_dir/$1.out
    as_of[$1]=as_user
    spawn_as_user "${wayland_env[@]}" QT_QPA_PLATFORM=wayland valgrind --tool=callgrind \
      --instr-atstart=no --callgrind-out-file="${out_of[$1]}" "${words[@]}" >"$work/$1.log" 2>&1
  else
    out_of[$1]=$work/$1.out
    DISPLAY=${display_of[$1]} DBUS_SESSION_BUS_ADDRESS=${bus_of[$1]} QT_QPA_PLATFORM=xcb \
      valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="${out_of[$1]}" \
      "${words[@]}" >"$work/$1.log" 2>&1 &
  fi
  pid_of[$1]=$!
  running+=($!)
}
# keep_counts: with KEEP_COUNTS=DIR, each program's callgrind file kept there as NAME.out.
keep_counts() {
  [[ -n "${KEEP_COUNTS:-}" ]] || return 0
  mkdir -p "$KEEP_COUNTS"
  local name
  for name in "${names[@]}"; do cp "${out_of[$name]}.1" "$KEEP_COUNTS/$name.out"; done
}
# qt_version: the Qt the programs run on, as Debian packages it.
qt_version() { dpkg-query -W -f '${Version}' 'libqt6core6*' 2>/dev/null || true; }
