# Starts and stops a private virtual X server; source it (after lib.sh), then call start_xvfb. The
# server picks a free display itself, so runs side by side each get their own.
start_xvfb() {
  # Qt wants a private runtime folder; a root shell without a session has none.
  if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    xvfb_runtime_dir=$XDG_RUNTIME_DIR
    export XDG_RUNTIME_DIR
  fi
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  # The server writes its display's number, a whole line, once it takes connections.
  until_true 30 display_written "$number_file" || true
  if [[ -s "$number_file" && "$(tail -c 1 "$number_file")" == "" ]]; then
    DISPLAY=":$(tr -d '\n' <"$number_file")"
    export DISPLAY
    rm -f "$number_file"
    return 0
  fi
  rm -f "$number_file"
  local why="no display number within 30 s"
  exited "$XVFB_PID" && why="the server ended"
  stop_processes "$XVFB_PID"
  echo "could not start Xvfb: $why" >&2
  return 1
}
# display_written FILE: the server wrote its number there, or has ended.
display_written() { [[ -s "$1" && "$(tail -c 1 "$1")" == "" ]] || exited "$XVFB_PID"; }

# stop_xvfb: ends the server start_xvfb started, and the runtime folder it made, if any. Never
# fails.
stop_xvfb() {
  stop_processes "${XVFB_PID:-}"
  if [[ -n "${xvfb_runtime_dir:-}" ]]; then
    rm -rf "$xvfb_runtime_dir"
    unset XDG_RUNTIME_DIR xvfb_runtime_dir
  fi
  return 0
}
