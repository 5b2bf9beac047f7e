# A headless GNOME Shell of the test's own, in a private session (session.sh), opened to the
# test through its Eval and screenshots; source it, then call start_session and start_gnome_shell.
# A test that needs ImageMagick's convert names it in gnome_tools before sourcing. Ends the test
# as skipped (77) where GNOME Shell cannot run headless here. The programs the test starts, in
# `running`, end first; then the shell, the test's own step in before_stop_session (a command,
# evaluated: what it keeps of the session's folder, say), the session and a system bus started
# here.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
gnome_here=$(dirname "${BASH_SOURCE[0]}")

command -v gnome-shell >/dev/null || skip_missing "no GNOME Shell"
for tool in gdbus dbus-monitor /usr/libexec/xdg-desktop-portal ${gnome_tools[@]+"${gnome_tools[@]}"}; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done
[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"
version=$(gnome-shell --version | grep -o '[0-9]\+' | head -n 1)
((version >= 43)) || skip_missing "GNOME Shell $version (the headless shell is opened to the tests from 43 on)"
# The shell asks the system bus for its session, and for logind where systemd's folder says a
# logind runs: in a root without either it is given a bus here, and shown an empty folder of
# systemd's when the shell starts.
system_bus_pid=
if [[ ! -S /run/dbus/system_bus_socket ]]; then
  ((EUID == 0)) || skip_setup "no system bus"
  mkdir -p /run/dbus
  system_bus_pid=$(dbus-daemon --system --fork --print-pid=1) || skip_setup "no system bus"
fi
running=()
shell_pid=
before_stop_session=
at_exit 'stop_processes "${running[@]}" "$shell_pid"'
at_exit 'eval "$before_stop_session"'
at_exit stop_session
at_exit '[[ -z "$system_bus_pid" ]] || { stop_processes "$system_bus_pid"; rm -f /run/dbus/system_bus_socket /run/dbus/pid; }'
# As a GNOME session starts its programs: its desktop named, no X server.
desktop=(env -u DISPLAY XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland)

# start_gnome_shell [WIDTHxHEIGHT]: the shell on one virtual monitor of that size (2560x1920),
# started and off its overview; its log in $session_dir/shell.log.
start_gnome_shell() {
  local args=(--headless --wayland --no-x11 --virtual-monitor "${1:-2560x1920}")
  # The shell's Eval and screenshots, for the test alone: by an automation script from 45 on, by
  # a user extension before (43 runs no automation script).
  if ((version >= 45)); then
    cat >"$session_dir/automation.js" <<'JS'
export function init() {
    global.context.unsafe_mode = true;
}
export async function run() {
    await new Promise(() => {}); // the shell runs until the test ends it
}
JS
    args+=(--automation-script "$session_dir/automation.js")
  else
    local uuid=dial-eval@localhost
    local ext=$session_dir/.local/share/gnome-shell/extensions/$uuid
    mkdir -p "$ext"
    cp "$gnome_here/gnome43_eval_extension.js" "$ext/extension.js"
    printf '{"uuid": "%s", "name": "Eval for the tests", "description": "-", "shell-version": ["%s"]}\n' \
      "$uuid" "$version" >"$ext/metadata.json"
    ((EUID != 0)) || chown -R "$session_user:" "$session_dir/.local"
    as_user gsettings set org.gnome.shell enabled-extensions "['$uuid']" &&
      as_user gsettings set org.gnome.shell disable-extension-version-validation true ||
      fail "cannot enable the extension that opens the shell's Eval"
  fi
  session_command "${desktop[@]}" gnome-shell "${args[@]}"
  # The shell takes systemd's folder of seats for a logind to ask, and ends where none answers (a
  # container that has the folder from systemd's package but no logind running): it is shown an
  # empty folder there, in a mount namespace of its own.
  if [[ -d /run/systemd/seats ]] && ! pgrep -x systemd-logind >/dev/null && ((EUID == 0)); then
    command=(unshare --mount --propagation private sh -c 'mount -t tmpfs none /run/systemd && exec "$@"' sh "${command[@]}")
  fi
  "${command[@]}" >"$session_dir/shell.log" 2>&1 &
  shell_pid=$!
  if ! wayland_socket "$shell_pid"; then
    tail -n 5 "$session_dir/shell.log"
    skip_setup "GNOME Shell did not start here"
  fi
  until_true 60 shell '!Main.layoutManager._startingUp' >/dev/null ||
    fail "the shell did not start (or its Eval is closed)"
  # It starts on the overview: asked to leave it, again at each look until it has.
  until_true 10 shell 'Main.overview.visible && Main.overview.hide(); !Main.overview.visible' >/dev/null ||
    fail "the overview stays"
}

# shell JS: the value of a script run in the shell (after gnome_input.js), as JSON; false where
# it has none (a script without a value gives "undefined").
shell() {
  local out
  out=$(as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$(cat "$gnome_here/gnome_input.js"); $1" 2>/dev/null) || return 1
  python3 -c 'import ast, re, sys
ok, value = re.fullmatch(r"\((true|false), (.*)\)", sys.argv[1].strip(), re.S).groups()
value = ast.literal_eval(value)
print(value) if ok == "true" and value not in ("", "null", "false", "undefined") else sys.exit(1)' "$out"
}
# gnome_window PID TITLE: the shell's facts on that window of that process, waiting for it.
gnome_window() { until_true 30 shell "describe($1, $(printf '%s' "$2" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))'))"; }
screenshot() { # FILE: the whole screen
  as_user gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null
}
