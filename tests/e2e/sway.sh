# A headless sway of the test's own; source it, then feed start_sway its configuration. sway
# refuses to run as root, so as root it runs (and the programs with it) as an unprivileged user,
# made if missing, in a private runtime folder. Ends the test as skipped (77) when sway cannot
# run here at all.
sway_user=dial-wayland
sway_pid=
sway_dir=

# as_user COMMAND...: runs a command in the sway session, as its user; spawn_as_user starts it
# in the background, its process id in $! (the command's own: setpriv and env exec it).
as_user() {
  session_command "$@"
  "${command[@]}"
}
spawn_as_user() {
  session_command "$@"
  "${command[@]}" &
}
session_command() {
  command=()
  ((EUID == 0)) && command=(setpriv --reuid="$sway_user" --regid="$sway_user" --init-groups)
  command+=(env HOME="$sway_dir" XDG_RUNTIME_DIR="$sway_dir")
  [[ -n "${WAYLAND_DISPLAY:-}" ]] && command+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [[ -n "${SWAYSOCK:-}" ]] && command+=(SWAYSOCK="$SWAYSOCK")
  [[ -n "${sway_bus:-}" ]] && command+=(DBUS_SESSION_BUS_ADDRESS="$sway_bus")
  command+=("$@")
}

# start_sway [OUTPUTS]: starts sway with the configuration read from standard input and that
# many headless outputs (HEADLESS-1...); exports WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
  command -v sway >/dev/null && command -v grim >/dev/null || { echo "no sway or grim: skipped"; exit 77; }
  sway_dir=$(mktemp -d) # mode 700
  if ((EUID == 0)); then
    id "$sway_user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$sway_user" ||
      { echo "cannot make a user for sway: skipped"; exit 77; }
    chown "$sway_user:" "$sway_dir"
  fi
  cat >"$sway_dir/config"
  # A session bus of the session's user: the programs' accessibility and notifications find it,
  # and none is started for them (carrying the test's preloads) for want of one.
  local bus
  sway_bus=""
  bus=$(as_user dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
    { echo "no session bus: skipped"; exit 77; }
  sway_bus=$(sed -n 1p <<<"$bus")
  sway_bus_pid=$(sed -n 2p <<<"$bus")
  unset WAYLAND_DISPLAY SWAYSOCK # sway would take them as its own
  spawn_as_user env -u DISPLAY WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="${1:-1}" sway -c "$sway_dir/config" \
    >"$sway_dir/log" 2>&1
  sway_pid=$!
  local socket ipc
  for _ in $(seq 100); do
    socket=$(find "$sway_dir" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    ipc=$(find "$sway_dir" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
    [[ -n "$socket" && -n "$ipc" ]] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$socket" || -z "$ipc" ]]; then
    echo "sway cannot run here: skipped"
    tail -n 5 "$sway_dir/log"
    exit 77
  fi
  export WAYLAND_DISPLAY=${socket##*/} SWAYSOCK=$ipc
}

# runnable_by_user DIR NAME...: a folder from which the session's user runs the named programs of
# DIR: DIR itself, or copies of them in the session's folder where DIR is closed to that user (a
# build tree under /root, say).
runnable_by_user() {
  local dir=$1 name
  shift
  if as_user test -x "$dir/$1"; then
    echo "$dir"
    return
  fi
  mkdir -p "$sway_dir/bin"
  for name in "$@"; do cp "$dir/$name" "$sway_dir/bin/"; done
  ((EUID == 0)) && chown -R "$sway_user:" "$sway_dir/bin"
  echo "$sway_dir/bin"
}

stop_sway() {
  [[ -n "${sway_bus_pid:-}" ]] && kill "$sway_bus_pid" 2>/dev/null
  [[ -n "$sway_pid" ]] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  [[ -n "$sway_dir" ]] && rm -rf "$sway_dir"
  return 0
}

# sway_window PID [TITLE] [SECONDS]: a window of that process (with that title, if given), as
# swaymsg's tree shows it (JSON), waiting for it (10 s unless told).
sway_window() {
  local node
  for _ in $(seq $((${3:-10} * 10))); do
    node=$(as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if (n.get("pid") == int(sys.argv[1]) and n.get("type") in ("con", "floating_con")
            and sys.argv[2] in ("", n.get("name"))):
        print(json.dumps(n)); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1" "${2:-}") || true
    [[ -n "$node" ]] && { echo "$node"; return 0; }
    sleep 0.1
  done
  return 1
}

# field JSON EXPRESSION: a value out of a window's JSON, as python reads it (n is the node).
field() { python3 -c 'import json, sys; n = json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"; }
