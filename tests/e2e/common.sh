# Helpers for driving the real programs on the X server in $DISPLAY, as a person would.
set -euo pipefail

bin_dir=${1:?usage: $0 BIN_DIR}

# Each test runs in a D-Bus session of its own: the machine's session bus, or the lack of one,
# changes nothing, and no bus is ever autolaunched from a program that carries a test's preloads.
if [[ -z "${DIAL_TEST_BUS:-}" ]]; then
  command -v dbus-run-session >/dev/null || { echo "no dbus-run-session: skipped"; exit 77; }
  DIAL_TEST_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
[[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1 || { echo "no X display: skipped"; exit 77; }

# The machine's language changes nothing: the programs speak the system's own French, as where
# no language is set; a test that wants another language names it for its program.
unset LC_ALL LANGUAGE
export LANG=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# with_window_manager: moves the test to an X server of its own with openbox on it, so the
# window manager changes nothing for the other tests (skipped without openbox).
with_window_manager() {
  command -v openbox >/dev/null || { echo "no openbox: skipped"; exit 77; }
  source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
  start_xvfb
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'cleanup; kill $wm 2>/dev/null; stop_xvfb' EXIT
  sleep 1
}

# start PROGRAM [START]: starts a program, its local time running on from START if given.
start() {
  local binary=$bin_dir/$1 faked=()
  [[ -z "${2:-}" ]] || faked_time "$binary" "@$2"
  env "${faked[@]}" "$binary" &
  pids+=($!)
}

# box_text WINDOW: the text of a message box, copied with Ctrl+C as a user would; empty when
# nothing comes.
box_text() { until_true 3 copied "$1" || true; }
# copied WINDOW: one try at box_text, printing the text if any came.
copied() {
  local text
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  printf '' | xclip -selection clipboard
  xdotool key ctrl+c
  sleep 0.3 # the copy reaches the clipboard
  text=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ -n "$text" ]] && printf '%s' "$text"
}

# pixel WINDOW X Y: the colour at a point of the window, as #RRGGBB.
pixel() {
  import -window "$1" png:- 2>/dev/null | convert - -format "#%[hex:p{$2,$3}]" info: | cut -c1-7
}

expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }
# exited PID: the process has ended.
exited() { ! kill -0 "$1" 2>/dev/null; }


# near WINDOW X Y COLOUR: whether a pixel of that colour (#RRGGBB) lies within one pixel of
# (X, Y); lines are one to three pixels wide, so their exact pixels are the unit tests' business.
near() {
  local pixels # read whole: grep -q closing the pipe early would fail it under pipefail
  pixels=$(import -window "$1" png:- 2>/dev/null | convert - -crop "3x3+$(($2 - 1))+$(($3 - 1))" txt:-)
  grep -qi "$4" <<<"$pixels"
}

# window_of PID CAPTION [SECONDS]: that window of that one process.
window_of() { local pids=("$1"); window "$2" "${3:-10}"; }
# stacked_above A B: window A is above window B in the window manager's stacking order.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | xargs printf '%d\n')
  (($(grep -nx "$1" <<<"$order" | cut -d: -f1) > $(grep -nx "$2" <<<"$order" | cut -d: -f1)))
}
