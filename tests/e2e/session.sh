# A private desktop session for a compositor started by a test (sway, GNOME Shell, KWin); source
# it, then call start_session. Compositors refuse to run as root, so as root the session runs (and
# the programs with it) as an unprivileged user, made if missing, in a private runtime folder,
# with a session bus of its own: the programs' accessibility and notifications find it, and none
# is started for them (carrying the test's preloads) for want of one. Ends the test as skipped
# (77) where no such session can be had, failed in CI (skip.sh). Sourced first, it is the tests'
# preamble: strict mode, the scripts' helpers, the skips, and fail.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
# Every test of a session takes the programs' folder first.
read_form_facts "${1:?usage: $0 BIN_DIR ...}"
fail() { echo "FAIL: $*" >&2; exit 1; }

session_user=dial-wayland
session_dir=
session_bus=

# as_user COMMAND...: runs a command in the session, as its user; spawn_as_user starts it in the
# background, its process id in $! (the command's own: setpriv and env exec it).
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
  ((EUID == 0)) && command=(setpriv --reuid="$session_user" --regid="$session_user" --init-groups)
  command+=(env HOME="$session_dir" XDG_RUNTIME_DIR="$session_dir")
  [[ -n "${WAYLAND_DISPLAY:-}" ]] && command+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [[ -n "${SWAYSOCK:-}" ]] && command+=(SWAYSOCK="$SWAYSOCK")
  [[ -n "${session_bus:-}" ]] && command+=(DBUS_SESSION_BUS_ADDRESS="$session_bus")
  command+=("$@")
}

# make_session_user: the session's user, made if missing, under a lock that the tests starting
# together share: each would see it missing, and the second useradd, its look done before the
# first had written, gives the name a new uid after the first test has handed its folder to the
# old one (its compositor then refuses the folder).
make_session_user() {
  local locks
  for locks in /run/lock /var/lock /tmp; do [[ -d "$locks" && -w "$locks" ]] && break; done
  (
    flock -w 60 9 || { echo "no lock on $locks/dial-session-user.lock in 60 s" >&2; exit 1; }
    id "$session_user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$session_user"
  ) 9>"$locks/dial-session-user.lock"
}

# start_session: the session's folder (mode 700, its user's) and bus.
start_session() {
  session_dir=$(mktemp -d)
  if ((EUID == 0)); then
    make_session_user || skip_setup "cannot make the user $session_user for the session"
    chown "$session_user:" "$session_dir"
  fi
  local owner
  owner=$(stat -c %u "$session_dir")
  [[ "$owner" == "$(as_user id -u)" ]] ||
    skip_setup "the session's folder $session_dir is owned by uid $owner, not by its user's $(as_user id -u)"
  local bus
  session_bus=""
  bus=$(as_user dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
    skip_setup "no session bus (dbus-daemon as $(as_user id -un))"
  session_bus=$(sed -n 1p <<<"$bus")
  session_bus_pid=$(sed -n 2p <<<"$bus")
  unset WAYLAND_DISPLAY SWAYSOCK # a compositor would take them as its own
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
  mkdir -p "$session_dir/bin"
  for name in "$@"; do cp "$dir/$name" "$session_dir/bin/"; done
  # The icon the build puts beside the programs goes with them, for their notifications.
  [[ ! -e "$dir/dial.png" ]] || cp "$dir/dial.png" "$session_dir/bin/"
  ((EUID == 0)) && chown -R "$session_user:" "$session_dir/bin"
  echo "$session_dir/bin"
}

# socket_or_end PID NAME: sets socket to a socket of the session's folder named NAME (a pattern);
# true once there is one, or once process PID has ended, when no more will come.
socket_or_end() {
  socket=$(find "$session_dir" -maxdepth 1 -name "$2" -type s 2>/dev/null | head -n 1)
  [[ -n "$socket" ]] || ! kill -0 "$1" 2>/dev/null
}

# wayland_socket: waits for the compositor's socket in the session's folder and exports
# WAYLAND_DISPLAY; false if it did not come while the compositor (process $1) runs.
wayland_socket() {
  local socket=""
  until_true 20 socket_or_end "$1" 'wayland-*' || return 1
  [[ -n "$socket" ]] || return 1
  export WAYLAND_DISPLAY=${socket##*/}
}

# stop_session: ends the session's bus and removes its folder. Never fails.
stop_session() {
  stop_processes "${session_bus_pid:-}"
  [[ -n "$session_dir" ]] || return 0
  # The document portal a desktop's session starts mounts its store in the runtime folder; it is
  # let go without looking at it, which waits on a portal gone astray.
  if grep -qF " $session_dir/doc " /proc/self/mounts; then
    umount -l "$session_dir/doc" 2>/dev/null || as_user fusermount3 -u -z "$session_dir/doc" 2>/dev/null || true
  fi
  # What the session's last processes still write there as they end may fail the first tries.
  until_true 10 rm -rf "$session_dir" 2>/dev/null || true
  return 0
}

# field JSON EXPRESSION: a value out of JSON (a window's facts, as the compositors report them),
# as python reads it: v is the value (n too, for a node of sway's tree).
field() { python3 -c 'import json, sys; v = n = json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"; }
