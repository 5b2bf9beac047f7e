# Starts and stops a private virtual X server; source it, then call start_xvfb. The server picks
# a free display itself, so runs side by side each get their own.
start_xvfb() {
  # Qt wants a private runtime folder; a root shell without a session has none.
  if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
  fi
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    if [[ "$(tail -c 1 "$number_file")" == "" && -s "$number_file" ]]; then # a whole line
      DISPLAY=":$(tr -d '\n' <"$number_file")"
      export DISPLAY
      rm -f "$number_file"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$XVFB_PID" 2>/dev/null || true
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() { [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true; }
