#!/usr/bin/env bash
# scripts/run.sh without a display, as a new user first runs it: it starts the program on a
# virtual X server of its own, shoots its window and ends, leaving neither the server nor the
# program behind; a program that ends at its start (its platform plugin missing) leaves nothing
# behind either, and the script fails. Run on a copy of the scripts, its build and install steps
# stand-ins, with the built programs in the copy's build folder.
#   run_without_display.sh BIN_DIR
set -euo pipefail
bin_dir=$(realpath "${1:?usage: $0 BIN_DIR}")
here=$(dirname "$0")
source "$here/../../scripts/lib.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/../e2e/skip.sh"
for tool in Xvfb xdotool import dbus-run-session; do
  command -v "$tool" >/dev/null || skip_setup "no $tool"
done

work=$(mktemp -d)
tree=$work/tree
mark="DIAL_RUN_TEST=$work" # in the environment of all that run.sh starts, and of nothing else
at_exit 'stop_processes $(marked)'
at_exit 'rm -rf "$work"'
mkdir -p "$tree/scripts" "$tree/programs" "$tree/build/dev/programs" "$work/bin"
cp "$here"/../../scripts/{run.sh,lib.sh,xvfb.sh} "$tree/scripts/"
cp "$here/../../programs/programs.txt" "$tree/programs/"
for program in "${programs[@]}" form_facts; do ln -s "$bin_dir/$program" "$tree/build/dev/programs/"; done
printf '#!/bin/sh\nexit 0\n' | tee "$tree/scripts/install-deps.sh" >"$work/bin/cmake"
chmod +x "$tree/scripts/install-deps.sh" "$work/bin/cmake"

# marked: the processes that carry the mark, one id a line.
marked() {
  local f
  for f in /proc/[0-9]*/environ; do
    grep -qzxF "$mark" "$f" 2>/dev/null && { f=${f#/proc/}; echo "${f%/environ}"; }
  done
  return 0
}
nothing_left() { [[ -z "$(marked)" ]]; }

# run ENV...: run.sh dialbare with no display, these settings added; sets status and out.
run() {
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR PATH="$work/bin:$PATH" "$mark" "$@" \
    timeout 120 dbus-run-session -- "$tree/scripts/run.sh" dialbare 2>&1) || status=$?
}
# left_behind WHAT: fails, naming them, if processes it started are still there after 10 s.
left_behind() {
  until_true 10 nothing_left ||
    fail "$1: left behind: $(ps -o pid=,comm= -p "$(marked | paste -sd,)" | tr -s ' \n' ' ')"
}

run
((status == 0)) || fail "status $status: $out"
shot=$tree/build/dialbare.png
[[ "$out" == *"its window is in $shot"* ]] || fail "the screenshot is not named: $out"
[[ "$(identify -format '%wx%h' "$shot" 2>&1)" == 358x287 ]] ||
  fail "the screenshot is not dialbare's window: $(identify "$shot" 2>&1)"
left_behind "a run"

run QT_QPA_PLATFORM=bogus
((status != 0)) || fail "a program that could not start, and yet status 0: $out"
[[ "$out" == *"platform plugin 'bogus'"* ]] || fail "the program's own line is not shown: $out"
left_behind "a program that ended at its start"
echo "run.sh without a display: ok"
