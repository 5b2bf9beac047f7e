# What the scripts share: the locale, the programs and their window captions, starting a program
# at a faked time, and helpers that find windows and act on them as a person would. Source it.

# Started with an empty environment, bash finds commands on a default search path it does not
# pass on; cmake, which looks for its own files through it, needs it exported.
export PATH="${PATH:-/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin}"

# Captions and typed labels are UTF-8; a minimal system sets no locale at all.
[[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]] || export LANG=C.UTF-8

# builds_are_mine: ends the script, saying how to mend it, where build/ holds files of another
# user (a run as root) that a user's run cannot rewrite: better than cmake failing halfway.
builds_are_mine() {
  ((EUID != 0)) && [[ -n "$(find build ! -user "$EUID" -print -quit 2>/dev/null)" ]] || return 0
  echo "build/ holds files another user made (a run as root?), which cannot be rewritten now;" \
    "as root, give them back: chown -R $EUID:$(id -g) $PWD/build" >&2
  exit 1
}

# The programs in the order of their stages, from the one list the build reads too.
programs=()
read_programs() {
  local name
  while read -r name _; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    programs+=("$name")
  done <"$(dirname "${BASH_SOURCE[0]}")/../programs/programs.txt"
}
read_programs

# read_form_facts BIN_DIR: what the forms' own descriptions say, as the build's form_facts prints
# it beside the programs: each main window's `caption`, `form_width` and `form_height` by program;
# the clock's centre in its window (`clock_x`, `clock_y`); the alarm dialog's `dialog_caption`,
# `dialog_width` and `dialog_height`, and its Ok's centre (`ok_x`, `ok_y`). The scripts keep no
# copy of their own.
declare -A caption=() form_width=() form_height=()
read_form_facts() {
  local facts
  facts=$("$1/form_facts") || { echo "cannot read the forms' facts from $1/form_facts" >&2; return 1; }
  eval "$facts"
}

# until_true SECONDS COMMAND...: polls the command until it succeeds or the time is up (to the
# microsecond, not to the whole second); what it prints when it succeeds is passed on. Every wait
# for something to happen is one of these.
until_true() {
  local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
  shift
  until "$@"; do
    ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
    sleep 0.1
  done
}

# let_time_pass SECONDS: a wait that is itself what the test needs (a minute boundary for the
# clock to cross, a silence to hear out), never a guess at how long something takes.
let_time_pass() { sleep "$1"; }
# pace [SECONDS]: the pause a person makes between two actions (0.2 s unless told); nothing of
# the program is waited for with it.
pace() { sleep "${1:-0.2}"; }

# at_exit COMMAND: a step of the script's cleanup (a string, evaluated then). The steps run in
# the order they were added, each whatever the one before it did: a step that fails neither
# stops the others nor changes the script's status.
exit_steps=()
at_exit() {
  exit_steps+=("$1")
  trap run_exit_steps EXIT
}
run_exit_steps() {
  local step
  for step in "${exit_steps[@]}"; do eval "$step" || true; done
}

# stop_processes PID...: ends these processes (SIGTERM, then SIGKILL for one still there after
# 10 s) and waits until they have gone; one already gone, or an empty word, is passed over.
# Never fails.
stop_processes() {
  local p alive=()
  for p in "$@"; do
    [[ -n "$p" ]] && kill "$p" 2>/dev/null && alive+=("$p")
  done
  ((${#alive[@]})) || return 0
  until_true 10 all_exited "${alive[@]}" || kill -KILL "${alive[@]}" 2>/dev/null || true
  for p in "${alive[@]}"; do wait "$p" 2>/dev/null || true; done
  return 0
}
# exited PID: the process has ended; all_exited PID...: each of them has.
exited() { ! kill -0 "$1" 2>/dev/null; }
all_exited() {
  local p
  for p in "$@"; do exited "$p" || return 1; done
}

# faketime_lib: libfaketime's path, empty where it is not installed.
faketime_lib() { find /usr/lib -name libfaketime.so.1 | head -n 1; }

# faked_time BINARY MOMENT: sets `faked` to the environment (for env) in which BINARY runs at a
# faked local time: MOMENT is "@2002-03-05 10:15:30" to run on from that moment,
# "2002-03-05 10:15:30" to stay at it, or a file it is read from at every call, rewritten to
# move or freeze the clock. Only the clock is faked, files' times left as they are (NO_FAKE_STAT):
# faking them, each stat call reads that file again and waits on libfaketime's own lock with no
# timeout, where the toolkit's main thread was seen to hang for good (opening a shared-memory
# buffer as it answered a click). libfaketime and a sanitized build's runtime, both preloaded,
# deadlock at start from GCC 14 on: libfaketime alone is preloaded then, and the runtime told not
# to mind that it is not first (libfaketime replaces only the time functions).
faked_time() {
  faked=(LD_PRELOAD="$(faketime_lib)" DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
  if [[ "$(ldd "$1")" == *libasan* ]]; then # not grep -q: ldd cut short fails the pipe
    faked+=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  fi
  if [[ -f "$2" ]]; then
    faked+=(FAKETIME_TIMESTAMP_FILE="$2" FAKETIME_NO_CACHE=1)
  else
    faked+=(FAKETIME="$2")
  fi
}

# move_clock FILE MOMENT: the moment file of faked_time rewritten at once (written in place it is
# empty for an instant, and a program that reads its time then gets the real one), readable by
# the session's user too.
move_clock() {
  printf '%s\n' "$2" >"$1.next" && chmod 644 "$1.next" && mv -f "$1.next" "$1"
}

# The processes whose windows the helpers look for; empty: any window of the display.
pids=()

# find_window CAPTION: a visible window with exactly this caption, of one of our processes.
find_window() {
  local p
  if ((${#pids[@]} == 0)); then
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
    return 0
  fi
  for p in "${pids[@]}"; do
    xdotool search --all --onlyvisible --pid "$p" --name "^$1\$" 2>/dev/null || true
  done | head -n 1
}

# window CAPTION [SECONDS]: the id of that window, waiting for it (30 s unless told: a sanitized
# build starting beside other tests on a loaded machine). Fails at once when every process looked
# at has ended, saying so; otherwise with the captions of the windows they show.
window() {
  local seconds=${2:-30} id
  id=$(until_true "$seconds" window_or_end "$1") || true
  [[ -n "$id" && "$id" != ended ]] && { echo "$id"; return 0; }
  if [[ "$id" == ended ]]; then
    echo "FAIL: no window captioned '$1': its processes (${pids[*]}) have ended" >&2
  else
    echo "FAIL: no window captioned '$1' within $seconds s; shown instead: $(shown_captions)" >&2
  fi
  return 1
}
# window_or_end CAPTION: one look for window: prints the window's id, or "ended" once none of
# the processes looked at runs; false while there is neither.
window_or_end() {
  local id
  id=$(find_window "$1")
  [[ -n "$id" ]] && { echo "$id"; return 0; }
  ((${#pids[@]})) && all_exited "${pids[@]}" && { echo ended; return 0; }
  return 1
}
# shown_captions: the captions of the visible windows of our processes, quoted; "none" if none.
shown_captions() {
  local p w names=()
  for p in "${pids[@]}"; do
    for w in $(xdotool search --all --onlyvisible --pid "$p" --name '' 2>/dev/null); do
      names+=("'$(xdotool getwindowname "$w" 2>/dev/null)'")
    done
  done
  ((${#names[@]})) && echo "${names[*]}" || echo none
}

no_window() { [[ -z "$(find_window "$1")" ]]; }

# click WINDOW X Y [COUNT]: clicks at a point of the window's client area.
click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click --repeat "${4:-1}" --delay 80 1
  pace 0.3
}

type_in() { xdotool type --delay 50 "$1"; pace; }
# paste_in TEXT: puts text in the focused field through the clipboard, as a person pastes it.
# Typing letters the keyboard map lacks (é) makes xdotool remap a key for each one, which a
# loaded machine may see after the map is back: the letter is then lost.
paste_in() { printf '%s' "$1" | xclip -selection clipboard; key ctrl+v; }
key() { xdotool key "$@"; pace; }

# differing_pixels A B: how many pixels differ between two pictures, as a whole number
# (ImageMagick 7 follows the count with its normalised value); compare's error as it is.
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 |
    awk '$1 ~ /^[0-9.e+]+$/ { printf "%d\n", $1; next } { print }' || true
}

# steady FILE COMMAND...: the picture COMMAND writes to its standard output, in FILE; true once a
# second look a tick and a half later (the clocks tick once a second) shows the same: a tick has
# reached the screen and the clock shows a moment that holds (a frozen time, or no ticks). Else
# FILE holds the newer look, for the next try to compare with. How many pixels changed in
# $differing.
# until_steady SECONDS FILE COMMAND...: polls steady from a first look.
until_steady() {
  local seconds=$1
  shift
  rm -f "$1"
  until_true "$seconds" steady "$@"
}
steady() {
  local file=$1
  shift
  [[ -s "$file" ]] || "$@" >"$file"
  sleep 1.5
  "$@" >"$file.again"
  differing=$(differing_pixels "$file" "$file.again")
  if [[ "$differing" == 0 ]]; then
    rm -f "$file.again"
    return 0
  fi
  mv "$file.again" "$file"
  return 1
}
# matches REFERENCE FILE COMMAND...: the picture COMMAND writes, in FILE, is REFERENCE pixel for
# pixel; how many pixels differ in $differing. Poll it with until_true.
matches() {
  local reference=$1 file=$2
  shift 2
  "$@" >"$file"
  differing=$(differing_pixels "$reference" "$file")
  [[ "$differing" == 0 ]]
}
