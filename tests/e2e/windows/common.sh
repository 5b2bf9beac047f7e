# Helpers for driving the Windows programs under Wine as a person would (source it):
#   TEST.sh PREFIX BIN_DIR WIN_TEXTS
# Each test has an X server of its own with openbox on it, and a Wine prefix of its own, made at
# its first use and kept in the build tree (wineboot takes longer than most tests): a prefix's
# server and desktop keep to the display they started on, so a prefix serves one run at a time,
# under its lock, and the tests of different prefixes run side by side.
set -euo pipefail

here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
source "$here/../../../scripts/lib.sh"
source "$here/../../../scripts/xvfb.sh"
source "$here/../skip.sh"

export WINEPREFIX
WINEPREFIX=$(realpath -m "${1:?usage: $0 PREFIX BIN_DIR WIN_TEXTS}") # Wine takes absolute paths only
bin_dir=${2:?}
win_texts=${3:?}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY LC_ALL LANGUAGE
export LANG=C.UTF-8 # the programs speak the system's own French

for tool in wine wineserver openbox xdotool xwininfo xprop import convert compare; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
# The steps run in this order: the programs, then Wine's server, the window manager, the display.
at_exit 'stop_processes "${pids[@]}"'
at_exit 'wineserver -k 2>/dev/null'
at_exit 'stop_processes "${wm:-}"'
at_exit stop_xvfb
start_xvfb

# openbox, once it has started: a window mapped before its start-up command ran may never be shown.
started_file=$(mktemp -u)
at_exit "rm -f '$started_file'"
openbox --startup "touch $started_file" >/dev/null 2>&1 &
wm=$!
managed() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ "$check" == *"window id"* ]]
}
wm_started() { [[ -e "$started_file" ]] && managed; }
until_true 30 wm_started || fail "openbox did not start on $DISPLAY in 30 s"

if [[ ! -e "$WINEPREFIX/.made" ]]; then
  wine wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
  wineserver -w
  touch "$WINEPREFIX/.made"
fi

# The forms' own descriptions, as the Windows build's form_facts prints them.
declare -A caption=() form_width=() form_height=()
facts=$(wine "$bin_dir/form_facts.exe" | tr -d '\r') || fail "cannot read the forms' facts"
eval "$facts"

pids=()
# start PROGRAM: starts one of the programs.
start() {
  wine "$bin_dir/$1.exe" >/dev/null 2>&1 &
  pids+=($!)
}

# shown: what win_texts lists of the windows on the screen (see win_texts.c).
shown() { wine "$win_texts" list | tr -d '\r'; }
# rows_of CAPTION [N]: the rows of the Nth (from 0) window of that caption and of its controls;
# false when no such window shows.
rows_of() {
  local list
  list=$(shown)
  awk -F '\t' -v c="$1" -v n="${2:-0}" '
    $1 == "window" { inside = $5 == c && seen++ == n }
    inside { print; found = 1 }
    END { exit !found }' <<<"$list"
}
# window CAPTION [SECONDS]: the rows of that window, waiting for it (30 s unless told).
window() {
  local rows
  rows=$(until_true "${2:-30}" rows_of "$1") && { echo "$rows"; return 0; }
  echo "FAIL: no window captioned '$1' within ${2:-30} s; shown instead: $(shown | awk -F '\t' '$1 == "window" { printf "\"%s\" ", $5 }')" >&2
  return 1
}
no_window() { ! rows_of "$1" >/dev/null; }
# box_text ROWS: the text of the message box whose rows these are.
box_text() { awk -F '\t' '$1 == "control" && $4 == "Static" && $5 != "" { print $5 }' <<<"$1"; }
# place ROWS CLASS [LAST]: "X Y WIDTH HEIGHT" on the screen of the first control of that class
# (the last with LAST) in the window of these rows: its place in the window, as Wine tells it,
# from where the window's X window is, as the X server tells it.
place() {
  local wx wy xid info
  read -r wx wy xid <<<"$(awk -F '\t' 'NR == 1 { split($3, r, " "); print r[1], r[2], $6 }' <<<"$1")"
  info=$(xwininfo -id "$xid") || return 1
  awk -F '\t' -v c="$2" -v last="${3:-}" -v wx="$wx" -v wy="$wy" \
    -v ax="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")" \
    -v ay="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")" '
    $1 == "control" && $4 == c { split($3, r, " "); p = (r[1] - wx + ax) " " (r[2] - wy + ay) " " r[3] " " r[4]; if (!last) exit }
    END { if (p == "") exit 1; print p }' <<<"$1"
}
# press TEXT [N]: the Nth button reading TEXT (from 0, left to right) pressed.
press() { wine "$win_texts" click "$@"; pace 0.3; }
close_window() { wine "$win_texts" close "$1"; pace 0.3; }
key() { xdotool key "$@"; pace; }
# box_shows CAPTION TEXT: a box of that caption shows TEXT; what it shows in $got.
box_shows() {
  local rows
  rows=$(rows_of "$1") || { got="no box"; return 1; }
  got="'$(box_text "$rows")'"
  [[ "$got" == "'$2'" ]]
}
# clock ROWS: "X Y WIDTH HEIGHT" on the screen of the clock in the window of these rows.
clock() { place "$1" DialGraphic; }
# double_click X Y WIDTH HEIGHT: a double-click at the middle of that place.
double_click() {
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) sleep 0.1 click --repeat 2 --delay 80 1
  pace 0.3
}
