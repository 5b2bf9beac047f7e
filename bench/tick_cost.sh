#!/usr/bin/env bash
# The instructions one tick costs on a desktop, under callgrind, each program on a display of its
# own and all started at once and counted over the same seconds, so that a busy moment of the
# machine falls on all (instructions, unlike times, repeat from run to run). Prints a table and
# the ratios the targets use.
#   x11:   dialwake shown, dialwake minimised, xclock, qt_floor and raw_xcb_clock, each on an Xvfb
#          with openbox and a D-Bus session of its own.
#   sway:  on a headless sway (pixman), dialwake, qt_floor and raw_wayland_clock (with no frame
#          callback, and with one at every commit) each on an output of its own and a second
#          dialwake hidden in sway's scratchpad; beside them the same dialwake, qt_floor and
#          raw_xcb_clock on X11.
#   gnome: on a headless GNOME Shell (45 on), dialwake shown, dialwake minimised, qt_floor and the
#          two raw_wayland_clock, each where nothing covers it; beside them the same dialwake,
#          qt_floor and raw_xcb_clock on X11.
#   bench/tick_cost.sh DESKTOP [BIN_DIR] [START_SECONDS] [MEASURED_SECONDS]
#   (build/ci/programs, 25, 30; qt_floor and the raw clients from BIN_DIR/../bench);
#   BEFORE_BIN_DIR=DIR adds shown
#   dialwake of that build (the build before a change), KEEP_COUNTS=DIR keeps the callgrind files
#   there, as NAME.out, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="bench/tick_cost.sh x11|sway|gnome [BIN_DIR] [START_SECONDS] [MEASURED_SECONDS]"
on=${1:-} # not `desktop`: gnome_shell.sh's command for the session's programs
case $on in
  x11 | sway | gnome) ;;
  *) echo "usage: $usage" >&2; exit 2 ;;
esac
bin=${2:-build/ci/programs}
start_seconds=${3:-25}
measured_seconds=${4:-30}
before=${BEFORE_BIN_DIR:-}
floor=$bin/../bench/qt_floor raw_xcb=$bin/../bench/raw_xcb_clock raw_wayland=$bin/../bench/raw_wayland_clock
for program in "$bin/dialwake" "$floor" "$raw_xcb" "$raw_wayland" "$bin/../bench/raw_clock_check"; do
  [[ -x "$program" ]] || { echo "no $program" >&2; exit 1; }
done
# The raw clients are a floor only if what they show and send is right.
"$bin/../bench/raw_clock_check" >/dev/null || { echo "the raw clients' picture is wrong" >&2; exit 1; }
[[ -z "$before" || -x "$before/dialwake" ]] || { echo "no $before/dialwake" >&2; exit 1; }
[[ $on != x11 ]] || scripts/install-deps.sh x11-apps # xclock

# The desktop's own scripts first: they bring scripts/lib.sh, whose list of cleanup steps starts
# empty when sourced. GNOME's registers its steps as it is sourced: the programs (in `running`),
# the shell, its session and a system bus started for it.
case $on in
  x11)
    source scripts/lib.sh
    read_form_facts "$bin" # the windows' captions (the compositors' preambles read them too)
    ;;
  sway) source tests/e2e/sway.sh "$bin" ;;
  gnome)
    source tests/e2e/gnome_shell.sh "$bin"
    # On Debian 12's 43 the programs under callgrind end in a segmentation fault at their start.
    ((version >= 45)) || skip_missing "GNOME Shell $version, before 45: the gnome mode runs on 45 on"
    ;;
esac
source scripts/xvfb.sh
# The programs speak the system's own French whatever the machine's language; those on X11 use
# it even where a Wayland session is running.
unset LC_ALL LANGUAGE
export LANG=C.UTF-8
[[ $on != x11 ]] || unset WAYLAND_DISPLAY
work=$(mktemp -d)
running=() helpers=() servers=()
# Each step of the cleanup runs whatever the one before did; the programs end before their
# window managers, compositor and buses, and those before their servers.
[[ $on == gnome ]] || at_exit 'stop_processes "${running[@]}"'
at_exit 'stop_processes "${helpers[@]}"'
[[ $on != sway ]] || at_exit stop_sway
at_exit 'stop_processes "${servers[@]}"'
at_exit 'stop_xvfb; rm -rf "$work"'

case $on in
  sway)
    # An output for each program shown: dialwake, qt_floor, the two raw clients, the build before.
    outputs=5
    config="xwayland disable"
    for ((i = 1; i <= outputs; i++)); do
      config+=$'\n'"output HEADLESS-$i mode 1280x1024 position $(((i - 1) * 1280)) 0 scale 1"
      config+=$'\n'"workspace $i output HEADLESS-$i"
    done
    start_sway "$outputs" <<<"$config"$'\n''for_window [app_id="."] floating enable'
    ;;
  gnome)
    start_session
    start_gnome_shell
    ;;
esac

source bench/callgrind_ticks.sh
case $on in
  x11)
    add dialwake_shown x11 "$bin/dialwake" "${caption[dialwake]}"
    add dialwake_minimised x11 "$bin/dialwake" "${caption[dialwake]}"
    [[ -z "$before" ]] || add dialwake_before x11 "$before/dialwake" "${caption[dialwake]}"
    add xclock x11 "xclock -analog -update 1" xclock
    add qt_floor x11 "$floor" "Qt floor"
    add raw_xcb x11 "$raw_xcb" "raw xcb clock"
    ratios=(dialwake_shown:xclock:0.4 dialwake_shown:qt_floor:0.7 dialwake_minimised:dialwake_shown:0.2
            dialwake_shown:raw_xcb xclock:raw_xcb)
    ;;
  sway)
    wake=$(copy_for_user after "$bin/dialwake")
    add dialwake_wayland wayland "$wake" "${caption[dialwake]}"
    add dialwake_hidden_wayland wayland "$wake" "${caption[dialwake]}"
    [[ -z "$before" ]] ||
      add dialwake_before_wayland wayland "$(copy_for_user before "$before/dialwake")" "${caption[dialwake]}"
    add qt_floor_wayland wayland "$(copy_for_user floor "$floor")" "Qt floor"
    raw=$(copy_for_user raw "$raw_wayland")
    add raw_wayland wayland "$raw" "raw wayland clock"
    add raw_wayland_frames wayland "$raw --frame-every-commit" "raw wayland clock"
    add dialwake_x11 x11 "$bin/dialwake" "${caption[dialwake]}"
    add qt_floor_x11 x11 "$floor" "Qt floor"
    add raw_xcb_x11 x11 "$raw_xcb" "raw xcb clock"
    ratios=(dialwake_wayland:dialwake_x11:1.15 dialwake_hidden_wayland:dialwake_wayland:0.2
            dialwake_x11:qt_floor_x11:0.7 dialwake_wayland:qt_floor_wayland
            raw_wayland:raw_xcb_x11 raw_wayland_frames:raw_xcb_x11
            dialwake_wayland:raw_wayland_frames dialwake_x11:raw_xcb_x11)
    ;;
  gnome)
    wayland_env=("${desktop[@]}") # gnome_shell.sh's: the session's desktop named, no X server
    wake=$(copy_for_user dialwake "$bin/dialwake")
    add dialwake_gnome wayland "$wake" "${caption[dialwake]}"
    add dialwake_minimised_gnome wayland "$wake" "${caption[dialwake]}"
    [[ -z "$before" ]] ||
      add dialwake_before_gnome wayland "$(copy_for_user before "$before/dialwake")" "${caption[dialwake]}"
    add qt_floor_gnome wayland "$(copy_for_user floor "$floor")" "Qt floor"
    raw=$(copy_for_user raw "$raw_wayland")
    add raw_wayland_gnome wayland "$raw" "raw wayland clock"
    add raw_wayland_frames_gnome wayland "$raw --frame-every-commit" "raw wayland clock"
    add dialwake_x11 x11 "$bin/dialwake" "${caption[dialwake]}"
    add qt_floor_x11 x11 "$floor" "Qt floor"
    add raw_xcb_x11 x11 "$raw_xcb" "raw xcb clock"
    ratios=(dialwake_gnome:dialwake_x11:1.15 dialwake_minimised_gnome:dialwake_gnome:0.2
            dialwake_x11:qt_floor_x11:0.7 dialwake_gnome:qt_floor_gnome
            raw_wayland_gnome:raw_xcb_x11 raw_wayland_frames_gnome:raw_xcb_x11
            dialwake_gnome:raw_wayland_frames_gnome dialwake_x11:raw_xcb_x11)
    ;;
esac

for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == x11 ]]; then x11_desktop "$name"; fi
done
launched=$(now_us)
for name in "${names[@]}"; do run "$name"; done
declare -A win
# iconic NAME: the program's X11 window is minimised, as its WM_STATE says.
iconic() {
  [[ "$(DISPLAY=${display_of[$1]} xprop -id "${win[$1]}" WM_STATE 2>/dev/null)" == *Iconic* ]]
}
workspace=0 left=100 top=100
for name in "${names[@]}"; do
  if [[ ${kind_of[$name]} == x11 ]]; then
    win[$name]=$(DISPLAY=${display_of[$name]} window "${title_of[$name]}" 120) ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
  elif [[ $on == sway ]]; then
    node=$(sway_window "${pid_of[$name]}" "${title_of[$name]}" 120) ||
      die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
    [[ "$(field "$node" 'v["shell"]')" == xdg_shell ]] || die "$name is not native on sway"
    if [[ $name == *hidden* ]]; then # shown nowhere: sway withholds its frame callbacks
      as_user swaymsg "[pid=${pid_of[$name]}] move scratchpad" >/dev/null
      continue
    fi
    workspace=$((workspace + 1)) # an output of its own: nothing covers it
    as_user swaymsg "[pid=${pid_of[$name]}] move container to workspace $workspace" >/dev/null
    as_user swaymsg "workspace $workspace" >/dev/null
  else # each GNOME window in a place of its own on the one monitor (2560 wide), nothing over it
    title=$(printf '%s' "${title_of[$name]}" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))')
    if [[ $name == raw* ]]; then # no title bar nor shadow around it, which gnome_window waits for
      until_true 30 shell "!!windowOf(${pid_of[$name]}, $title)" >/dev/null
    else
      gnome_window "${pid_of[$name]}" "${title_of[$name]}" >/dev/null
    fi || die "$name showed no window; its output: $(tail -n 20 "$work/$name.log")"
    shell "place(${pid_of[$name]}, $title, $left, $top)" >/dev/null || die "cannot place $name"
    left=$((left + 700))
    if ((left + 700 > 2560)); then left=100 top=$((top + 900)); fi
    if [[ $name == *minimised* ]]; then
      shell "minimize($title, ${pid_of[$name]})" >/dev/null || die "cannot minimise $name"
    fi
  fi
done

# picture NAME: a checksum of what the program's X11 window shows.
picture() { DISPLAY=${display_of[$1]} import -window "${win[$1]}" rgb:- 2>/dev/null | md5sum; }
# changed NAME: the window shows another picture than the one in `seen`, now in `seen`.
changed() {
  local now
  now=$(picture "$1")
  [[ "$now" != "$seen" ]] && seen=$now
}
# Minimised once shown through a tick (the picture changed twice: its first drawing, then a
# tick at the latest), as a person minimises it: a clock minimised before its first tick reached
# the screen pays for what it never drew. Minimising goes through the window manager, which may
# refuse: only WM_STATE tells.
for name in "${names[@]}"; do
  [[ ${kind_of[$name]} == x11 && $name == *minimised* ]] || continue
  seen=$(picture "$name")
  if ! until_true 30 changed "$name" || ! until_true 30 changed "$name"; then
    die "$name's window showed no tick in 60 s"
  fi
  DISPLAY=${display_of[$name]} xdotool windowminimize "${win[$name]}"
  until_true 20 iconic "$name" ||
    die "$name's window not minimised (WM_STATE not Iconic) 20 s after xdotool windowminimize"
done

count_ticks "$launched" "$start_seconds" "$measured_seconds" "${names[@]}"
for name in "${names[@]}"; do
  [[ ${kind_of[$name]} != x11 || $name != *minimised* ]] || iconic "$name" ||
    die "$name's window came back while measured"
done
keep_counts

cpu=$(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)
case $on in
  x11) where="X11 (Xvfb, openbox)" ;;
  sway) where="sway $(sway --version | grep -o '[0-9][0-9.]*' | head -n 1) (headless, pixman) and X11 (Xvfb, openbox)" ;;
  gnome) where="GNOME Shell $(gnome-shell --version | grep -o '[0-9.]*$') (headless) and X11 (Xvfb, openbox)" ;;
esac
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $cpu; callgrind on $where," \
  "${measured_seconds} s after ${start_seconds} s of start-up, all at once; Qt $(qt_version)."
echo
tick_table "${names[@]}"
echo
echo "| Ratio (three decimals: a target is judged on the figure shown) | | target |"
echo "|---|---|---|"
# Each ratio A:B, or A:B:TARGET for one that is to be at most TARGET.
for ratio in "${ratios[@]}"; do
  IFS=: read -r a b target <<<"$ratio"
  value=$(awk -v a="${tick_of[$a]}" -v b="${tick_of[$b]}" 'BEGIN {printf "%.3f", a / b}')
  judged=
  if [[ -n "$target" ]]; then
    judged="≤ $target: $(awk -v v="$value" -v t="$target" 'BEGIN {print (v <= t ? "met" : "not met")}')"
  fi
  echo "| ${a//_/ } / ${b//_/ } | $value | $judged |"
done
