# A headless sway of the test's own, in a private session (session.sh); source it, then feed
# start_sway its configuration. Ends the test as skipped (77) when sway cannot run here at all.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
sway_pid=

# start_sway [OUTPUTS]: starts sway with the configuration read from standard input and that
# many headless outputs (HEADLESS-1...); exports WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
  command -v sway >/dev/null && command -v grim >/dev/null || { echo "no sway or grim: skipped"; exit 77; }
  start_session
  sway_dir=$session_dir
  cat >"$sway_dir/config"
  spawn_as_user env -u DISPLAY WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="${1:-1}" sway -c "$sway_dir/config" \
    >"$sway_dir/log" 2>&1
  sway_pid=$!
  local socket=""
  until_true 10 socket_or_end "$sway_pid" 'sway-ipc.*' || true
  if [[ -z "$socket" ]] || ! wayland_socket "$sway_pid"; then
    echo "sway cannot run here: skipped"
    tail -n 5 "$sway_dir/log"
    exit 77
  fi
  export SWAYSOCK=$socket
}

# stop_sway: ends sway and the session. Never fails.
stop_sway() {
  stop_processes "$sway_pid"
  stop_session
}

# sway_window PID [TITLE] [SECONDS]: a window of that process (with that title, if given), as
# swaymsg's tree shows it (JSON), waiting for it (10 s unless told).
sway_window() { until_true "${3:-10}" sway_node "$1" "${2:-}"; }
# sway_node PID TITLE: one look for sway_window, printing the window's JSON if it is there.
sway_node() {
  local node
  node=$(as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if (n.get("pid") == int(sys.argv[1]) and n.get("type") in ("con", "floating_con")
            and sys.argv[2] in ("", n.get("name"))):
        print(json.dumps(n)); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1" "$2") || true
  [[ -n "$node" ]] && echo "$node"
}


