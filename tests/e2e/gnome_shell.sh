# A headless GNOME Shell of the test's own, in a private session (session.sh), opened to the
# test through its Eval and screenshots; source it, then call start_session and start_gnome_shell.
# Ends the test as skipped (77) where GNOME Shell cannot run headless here. The programs the test
# starts, in `running`, end first; then the shell, the session and a system bus started here.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
gnome_here=$(dirname "${BASH_SOURCE[0]}")

command -v gnome-shell >/dev/null || skip_missing "no GNOME Shell"
for tool in gdbus dbus-monitor /usr/libexec/xdg-desktop-portal; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done
[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"
version=$(gnome-shell --version | grep -o '[0-9]\+' | head -n 1)
((version >= 45)) || skip_missing "GNOME Shell $version runs no automation script of ES modules (45 on)"
# The shell asks the system bus for its session, and for logind where systemd's folder says a
# logind runs: in a root without either it is given a bus, and cannot run where systemd's folder
# is there without a logind.
system_bus_pid=
if [[ ! -S /run/dbus/system_bus_socket ]]; then
  ((EUID == 0)) || skip_setup "no system bus"
  mkdir -p /run/dbus
  system_bus_pid=$(dbus-daemon --system --fork --print-pid=1) || skip_setup "no system bus"
fi
running=()
shell_pid=
at_exit 'stop_processes "${running[@]}" "$shell_pid"'
at_exit stop_session
at_exit '[[ -z "$system_bus_pid" ]] || { stop_processes "$system_bus_pid"; rm -f /run/dbus/system_bus_socket /run/dbus/pid; }'
# As a GNOME session starts its programs: its desktop named, no X server.
desktop=(env -u DISPLAY XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland)

# start_gnome_shell: the shell on one virtual monitor of 2560 x 1920, started and off its
# overview; its log in $session_dir/shell.log.
start_gnome_shell() {
  # The shell's Eval and screenshots, for the test alone.
  cat >"$session_dir/automation.js" <<'EOF'
export function init() {
    global.context.unsafe_mode = true;
}
export async function run() {
    await new Promise(() => {}); // the shell runs until the test ends it
}
EOF
  spawn_as_user "${desktop[@]}" gnome-shell --headless --wayland --no-x11 --virtual-monitor 2560x1920 \
    --automation-script "$session_dir/automation.js" >"$session_dir/shell.log" 2>&1
  shell_pid=$!
  if ! wayland_socket "$shell_pid"; then
    tail -n 5 "$session_dir/shell.log"
    skip_setup "GNOME Shell did not start here"
  fi
  until_true 30 shell '!Main.layoutManager._startingUp' >/dev/null || fail "the shell did not start"
  # It starts on the overview: asked to leave it, again at each look until it has.
  until_true 10 shell 'Main.overview.visible && Main.overview.hide(); !Main.overview.visible' >/dev/null ||
    fail "the overview stays"
}

# shell JS: the value of a script run in the shell (after gnome_input.js), as JSON.
shell() {
  local out
  out=$(as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$(cat "$gnome_here/gnome_input.js"); $1" 2>/dev/null) || return 1
  python3 -c 'import ast, re, sys
ok, value = re.fullmatch(r"\((true|false), (.*)\)", sys.argv[1].strip(), re.S).groups()
value = ast.literal_eval(value)
print(value) if ok == "true" and value not in ("", "null", "false") else sys.exit(1)' "$out"
}
# gnome_window PID TITLE: the shell's facts on that window of that process, waiting for it.
gnome_window() { until_true 30 shell "describe($1, $(printf '%s' "$2" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))'))"; }
screenshot() { # FILE: the whole screen
  as_user gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null
}
