# Helpers for driving the real programs on the X server in $DISPLAY, as a person would.
set -euo pipefail

bin_dir=${1:?usage: $0 BIN_DIR}

# Each test runs in a D-Bus session of its own: the machine's session bus, or the lack of one,
# changes nothing, and no bus is ever autolaunched from a program that carries a test's preloads.
source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
if [[ -z "${DIAL_TEST_BUS:-}" ]]; then
  command -v dbus-run-session >/dev/null || skip_setup "no dbus-run-session"
  DIAL_TEST_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
[[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1 || skip_setup "no X display${DISPLAY:+ answers on $DISPLAY}"

# The machine's language changes nothing: the programs speak the system's own French, as where
# no language is set; a test that wants another language names it for its program.
unset LC_ALL LANGUAGE
export LANG=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
read_form_facts "$bin_dir"
# The programs a test started end first, before their display; each script adds its own steps.
cleanup() { stop_processes "${pids[@]}"; }
at_exit cleanup

fail() { echo "FAIL: $*" >&2; exit 1; }

# with_window_manager: moves the test to an X server of its own with openbox on it, so the
# window manager changes nothing for the other tests (skipped without openbox, outside CI).
with_window_manager() {
  command -v openbox >/dev/null || skip_setup "no openbox"
  source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
  start_xvfb
  at_exit 'stop_processes "${wm:-}"; stop_xvfb'
  start_window_manager
  wm=$manager
}
# start_window_manager: openbox on the current display, once it has started there; its process
# in $manager. Openbox says it runs on the root window before its start is over, and a window
# mapped meanwhile may never be shown: its own start-up command tells when it is.
start_window_manager() {
  local started_file
  started_file=$(mktemp -u)
  at_exit "rm -f '$started_file'"
  openbox --startup "touch $started_file" >/dev/null 2>&1 &
  manager=$!
  until_true 30 started "$started_file" ||
    fail "openbox did not start on the display $DISPLAY in 30 s$(exited "$manager" && echo ': it ended')"
}
# started FILE: openbox has run its start-up command (made FILE) and says it runs.
started() { [[ -e "$1" ]] && managed; }
# managed: a window manager has said on the root window that it runs (_NET_SUPPORTING_WM_CHECK).
managed() {
  local check # read whole: grep -q closing the pipe early would fail it under pipefail
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ "$check" == *"window id"* ]]
}

# start PROGRAM [START]: starts a program, its local time running on from START if given.
start() {
  local binary=$bin_dir/$1 faked=()
  [[ -z "${2:-}" ]] || faked_time "$binary" "@$2"
  env "${faked[@]}" "$binary" &
  pids+=($!)
}

# box_text WINDOW: the text of a message box, copied with Ctrl+C as a user would; empty when
# nothing comes in 20 s.
box_text() { until_true 20 copied "$1" || true; }
# copied WINDOW: one try at box_text, printing the text if any reached the clipboard.
copied() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  printf '' | xclip -selection clipboard
  xdotool key ctrl+c
  until_true 2 clipboard_text
}
clipboard_text() {
  local text
  text=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ -n "$text" ]] && printf '%s' "$text"
}

# pixel WINDOW X Y: the colour at a point of the window, as #RRGGBB.
pixel() {
  import -window "$1" png:- 2>/dev/null | convert - -format "#%[hex:p{$2,$3}]" info: | cut -c1-7
}

expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }

# near WINDOW X Y COLOUR: whether a pixel of that colour (#RRGGBB) lies within one pixel of
# (X, Y); lines are one to three pixels wide, so their exact pixels are the unit tests' business.
near() {
  local pixels # read whole: grep -q closing the pipe early would fail it under pipefail
  pixels=$(import -window "$1" png:- 2>/dev/null | convert - -crop "3x3+$(($2 - 1))+$(($3 - 1))" txt:-)
  grep -qi "$4" <<<"$pixels"
}

# window_of PID CAPTION [SECONDS]: that window of that one process.
window_of() { local pids=("$1"); window "$2" ${3:+"$3"}; }
# stacked_above A B: window A is above window B in the window manager's stacking order.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | xargs printf '%d\n')
  (($(grep -nx "$1" <<<"$order" | cut -d: -f1) > $(grep -nx "$2" <<<"$order" | cut -d: -f1)))
}

# set_alarm WINDOW PID [LABEL]: an alarm one minute after the one the dialog proposes, with that
# label (pasted: typing accents races with the window manager over the keymap), set through the
# dialog a double-click on the clock opens; fails if the dialog stays open.
set_alarm() {
  click "$1" "$clock_x" "$clock_y" 2
  local d pids=("$2")
  d=$(window "$dialog_caption")
  if [[ -n "${3:-}" ]]; then
    click "$d" 170 66 # the label
    paste_in "$3"
  fi
  click "$d" 312 18 # the minute
  key Up
  click "$d" "$ok_x" "$ok_y" # Ok
  until_true 10 no_window "$dialog_caption" || fail "the alarm dialog stayed open (refused?)"
}
