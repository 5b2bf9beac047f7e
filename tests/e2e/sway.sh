# A headless sway of the test's own, in a private session (session.sh); source it, then feed
# start_sway its configuration. Ends the test as skipped (77) where the release has no sway; where
# sway or grim is there but cannot be used, skipped too, but failed in CI (skip.sh).
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
sway_pid=

# start_sway [OUTPUTS]: starts sway with the configuration read from standard input and that
# many headless outputs (HEADLESS-1...); exports WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
  command -v sway >/dev/null || skip_missing "no sway"
  command -v grim >/dev/null || skip_setup "no grim"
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
    tail -n 5 "$sway_dir/log"
    skip_setup "$(sway --version) did not start here$(exited "$sway_pid" && echo ', it ended') (its log's end above)"
  fi
  export SWAYSOCK=$socket
}

# last_words PID NAME LOG: for a failure's words: where that process (sway or a program) has ended,
# says so with the last lines it wrote of its own (libwayland's, in brackets, left out).
last_words() {
  exited "$1" || return 0
  printf '; %s has ended, its last words: %s' "$2" "$(grep -v '^\[' "$3" 2>/dev/null | tail -n 3 | tr '\n' ' ')"
}

# stop_sway: ends sway and the session. Never fails.
stop_sway() {
  stop_processes "$sway_pid"
  stop_session
}

# sway_window PID [TITLE] [SECONDS]: a window of that process (with that title, if given), as
# swaymsg's tree shows it (JSON), waiting for it (10 s unless told).
sway_window() { until_true "${3:-10}" sway_node "$1" "${2:-}"; }
# sway_node PID TITLE: one look for sway_window, printing the window's JSON if it is there; false
# if it is not (1), or if sway's tree could not be read (2): no answer is not an absence.
sway_node() {
  local tree node
  tree=$(as_user swaymsg -t get_tree) || return 2
  node=$(python3 -c '
import json, sys
def walk(n):
    if (n.get("pid") == int(sys.argv[1]) and n.get("type") in ("con", "floating_con")
            and sys.argv[2] in ("", n.get("name"))):
        print(json.dumps(n)); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1" "$2" <<<"$tree") || return 2
  [[ -n "$node" ]] || return 1
  echo "$node"
}
# sway_gone PID TITLE: sway's tree, read, holds no such window.
sway_gone() {
  local status=0
  sway_node "$@" >/dev/null || status=$?
  ((status == 1))
}
# sway_focused PID [TITLE]: that window has sway's focus.
sway_focused() {
  local node
  node=$(sway_node "$1" "${2:-}") && [[ "$(field "$node" 'v["focused"]')" == True ]]
}
# sway_placed PID TITLE X Y: that floating window's top-left corner is at X, Y of the layout.
sway_placed() {
  local node
  node=$(sway_node "$1" "$2") && [[ "$(field "$node" '"%d %d" % (v["rect"]["x"], v["rect"]["y"])')" == "$3 $4" ]]
}
# output_scale OUTPUT SCALE: sway reports that output at that scale.
output_scale() {
  local outputs
  outputs=$(as_user swaymsg -t get_outputs) &&
    [[ "$(field "$outputs" "[o['scale'] for o in v if o['name'] == '$1']")" == "[$(python3 -c "print(float($2))")]" ]]
}

# sway_do COMMAND CHECK...: has sway run the command, then polls CHECK until sway shows it taken
# (10 s): a command's answer says it was accepted, not that the tree has changed yet. Fails,
# naming both, where sway refuses it or never shows it.
sway_do() {
  local change=$1 # not "command": as_user's own
  shift
  as_user swaymsg "$change" >/dev/null || fail "sway refused '$change'"
  until_true 10 "$@" || fail "sway did not take '$change' in 10 s ($* never held)"
}
