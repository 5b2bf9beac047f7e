#!/usr/bin/env bash
# Tries dialwake and dialcolor on Debian 12's own desktops, GNOME Shell 43 and KWin 5.27 on
# Wayland with Qt 6.4, each started headless here as a new user meets it, and tells what it sees
# of the faults known there, one line each: PASS (the program behaves), FAIL (the fault shows) or
# UNKNOWN (it could not be seen), with what was seen.
#   both:  the alarm dialog and the alarm's box placed over their main window; the window's
#          buffer follows a scale changed while it runs (1 to 2, 2 to 1), beside a bare Qt window.
#   GNOME: the box's title whole in Qt's own title bar; a click on the alarm's notification while
#          the main window is minimised brings no "is ready" notification of the shell's, and
#          brings the window forward.
# Run as root inside a Debian 12 root (scripts/debian_root.sh bookworm ROOT ...), after
#   cmake --preset ci && cmake --build --preset ci -j2
#   scripts/try_debian12_desktops.sh [gnome] [kwin]     (both unless named)
# It installs first what the desktops need. The screenshots and logs stay in the folder it names.
set -uo pipefail
cd "$(dirname "$0")/.."
here=tests/e2e
bin_dir=$PWD/build/ci/programs
export LANG=C.UTF-8 # the shell's own texts in English: "“Alarme” is ready"

# verdict STATUS WHAT SEEN: one line of the report.
verdict() { echo "$1 $2: $3"; }

if [[ "${1:-}" != --desktop ]]; then
  ((EUID == 0)) || { echo "run as root inside the Debian 12 root" >&2; exit 2; }
  # Debian 12's gnome-shell leaves out gjs, which its notification service runs on; kscreen-doctor
  # is libkf5screen-bin there, and reaches KWin only through Qt 5's Wayland plugin.
  scripts/install-deps.sh gnome-shell xdg-desktop-portal xdg-desktop-portal-gnome libglib2.0-bin gjs \
    kwin-wayland kwin-style-breeze libkf5screen-bin qtwayland5 || exit 1
  [[ -x "$bin_dir/dialwake" && -x "$bin_dir/dialcolor" ]] ||
    { echo "no build in $bin_dir: cmake --preset ci && cmake --build --preset ci -j2" >&2; exit 1; }
  out=$(mktemp -d /tmp/dial-debian12.XXXXXX)
  chmod 755 "$out"
  # A bare Qt window beside dialcolor tells what of a fault is the toolkit's; built once, kept
  # with the build, one build at a time on the machine.
  bare=build/debian12/bare
  if [[ ! "$bare" -nt "$here/debian12_bare_window.cpp" ]]; then
    mkdir -p "${bare%/*}"
    flock /tmp/dial-build.lock nice -n 10 g++ -fPIC -o "$bare" "$here/debian12_bare_window.cpp" \
      $(pkg-config --cflags --libs Qt6Widgets) || echo "no bare Qt window to compare with"
  fi
  [[ -x "$bare" ]] && cp "$bare" "$out/bare"
  desktops=("$@")
  ((${#desktops[@]})) || desktops=(gnome kwin)
  for desktop in "${desktops[@]}"; do
    echo "== $desktop"
    # Each desktop in a process of its own: its session and cleanup end with it.
    bash "$0" --desktop "$desktop" "$out" 2>&1 | tee "$out/$desktop.txt"
  done
  echo "== report (screenshots and logs in $out)"
  for desktop in "${desktops[@]}"; do
    grep -E '^(PASS|FAIL|UNKNOWN) ' "$out/$desktop.txt" ||
      echo "UNKNOWN $desktop: nothing seen ($(tail -n 1 "$out/$desktop.txt"))"
  done | cut -c1-160
  exit 0
fi

desktop=$2
out=$3
source "$here/session.sh"
set +e # every step is looked at, whatever the one before saw
[[ -n "$(faketime_lib)" ]] || { verdict UNKNOWN "$desktop" "no libfaketime"; exit 0; }
running=()
compositor_pid=
system_bus_pid=
# The programs end before their compositor, as at a logout, not on a lost display.
at_exit 'stop_processes "${running[@]}"'
at_exit 'stop_processes "$compositor_pid"'
at_exit 'mkdir -p "$out/$desktop"; cp "$session_dir"/*.log "$session_dir"/*.png "$out/$desktop"/ 2>/dev/null; chmod -R a+rX "$out"'
at_exit stop_session
at_exit '[[ -z "$system_bus_pid" ]] || { stop_processes "$system_bus_pid"; rm -f /run/dbus/system_bus_socket /run/dbus/pid; }'
json_string() { printf '%s' "$1" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))'; }
moment=

# run PROGRAM: started in the session on the faked clock, its Wayland requests in its log; "bare"
# is the bare Qt window.
run() {
  local binary=$bin_dir/$1
  [[ $1 == bare ]] && binary=$out/bare
  [[ -x "$binary" ]] || return 0
  faked_time "$binary" "$moment"
  spawn_as_user "${session_env[@]}" WAYLAND_DEBUG=client "${faked[@]}" "$binary" >"$session_dir/$1.log" 2>&1
  running+=($!)
  pid_of[$1]=$!
}
declare -A pid_of=()

# client_buffers PROGRAM FROM: from line FROM of the program's log on, the output scales it was
# told, the scales it asked for its surfaces and the sizes of the buffers it showed:
# "told [..] asked [..] shown [WxH ..]".
client_buffers() {
  python3 -c 'import re, sys
size, told, asked, shown = {}, [], [], []
for number, line in enumerate(open(sys.argv[1], errors="replace"), 1):
    if m := re.search(r"-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@(\d+), \d+, (\d+), (\d+),", line):
        size[m.group(1)] = m.group(2) + "x" + m.group(3)
    if number < int(sys.argv[2]):
        continue
    if m := re.search(r"wl_output@\d+\.scale\((\d+)\)", line):
        told.append(int(m.group(1)))
    if m := re.search(r"-> wl_surface@\d+\.set_buffer_scale\((\d+)\)", line):
        asked.append(int(m.group(1)))
    if m := re.search(r"-> wl_surface@\d+\.attach\(wl_buffer@(\d+),", line):
        shown.append(size.get(m.group(1), "?"))
print("told", sorted(set(told)), "asked", sorted(set(asked)), "shown", sorted(set(shown)))' "$session_dir/$1.log" "$2"
}
log_lines() { wc -l <"$session_dir/$1.log"; }
# activations PROGRAM FROM: the windows (their titles) the program asked the compositor to
# activate from line FROM of its log on.
activations() {
  python3 -c 'import re, sys
surface_of, title_of, asked = {}, {}, []
for number, line in enumerate(open(sys.argv[1], errors="replace"), 1):
    if m := re.search(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
        surface_of["x" + m.group(1)] = m.group(2)
    elif m := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        surface_of["t" + m.group(2)] = surface_of.get("x" + m.group(1))
    elif m := re.search(r"-> xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line):
        title_of[surface_of.get("t" + m.group(1))] = m.group(2)
    elif (m := re.search(r"-> xdg_activation_v1@\d+\.activate\(\"[^\"]*\", wl_surface@(\d+)\)", line)) and number >= int(sys.argv[2]):
        asked.append(title_of.get(m.group(1), "?"))
print(len(asked), asked)' "$session_dir/$1.log" "$2"
}
# drawn PROGRAM...: each has shown a buffer (a program not started here is passed over).
drawn() {
  local p
  for p in "$@"; do
    [[ ! -f "$session_dir/$p.log" ]] || grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer' "$session_dir/$p.log" || return 1
  done
}

# scale_check DESKTOP SET_SCALE WINDOW_FACTS WAIT_WINDOW: dialcolor's buffer when the output's
# scale changes while it runs: from 1 to 2 (it opened at 1), and from 2 to 1 (started again at
# 2), set by SET_SCALE SCALE; WINDOW_FACTS prints what the compositor sees of the window,
# WAIT_WINDOW waits for it. The program is told the output's scale; its buffer must follow:
# twice its size at 2, its size at 1.
scale_check() {
  local name=$1 set_scale=$2 facts=$3 wait_window=$4 first size1
  first=$(client_buffers dialcolor 1)
  size1=$(grep -o 'shown \[[^]]*' <<<"$first" | grep -o "[0-9]*x[0-9]*" | tail -n 1)
  echo "dialcolor opened at 1: $first; $($facts)"
  [[ -f "$session_dir/bare.log" ]] && echo "a bare Qt window opened at 1: $(client_buffers bare 1)"
  [[ -n "$size1" ]] || { verdict UNKNOWN "$name scale 1 to 2 and back" "no buffer of dialcolor seen: $first"; return; }
  local w=${size1%x*} h=${size1#*x}
  follows "$name" 1 2 "$((w * 2))x$((h * 2))" || return
  # Started again at 2, then brought to 1.
  stop_processes "${pid_of[dialcolor]}" "${pid_of[bare]:-}"
  run dialcolor
  run bare
  $wait_window >/dev/null || { verdict UNKNOWN "$name scale 2 to 1" "dialcolor did not start again at 2"; return; }
  until_true 10 drawn dialcolor bare
  first=$(client_buffers dialcolor 1)
  echo "dialcolor opened at 2: $first; $($facts)"
  [[ -f "$session_dir/bare.log" ]] && echo "a bare Qt window opened at 2: $(client_buffers bare 1)"
  follows "$name" 2 1 "${w}x$h"
}
# follows DESKTOP FROM TO WANTED: the scale set from FROM to TO; the buffers shown since are
# WANTED in size and asked at TO.
follows() {
  local from seen
  from=$(($(log_lines dialcolor) + 1))
  local bare_from=1
  [[ -f "$session_dir/bare.log" ]] && bare_from=$(($(log_lines bare) + 1))
  $set_scale "$3" || { verdict UNKNOWN "$1 scale $2 to $3" "cannot set the scale $3"; return 1; }
  # The clock draws once a second: a buffer at the new scale comes within a few.
  followed() {
    seen=$(client_buffers dialcolor "$from")
    [[ "$seen" == *"asked [$1]"* && "$seen" == *"shown ['$2']"* ]]
  }
  if until_true 10 followed "$3" "$4"; then
    verdict PASS "$1 scale $2 to $3" "the buffer follows: $seen since the change; $($facts)"
  else
    verdict FAIL "$1 scale $2 to $3" "the buffer stays: $seen since the change, where $4 asked at scale $3 was wanted; $($facts)"
  fi
  [[ -f "$session_dir/bare.log" ]] && echo "a bare Qt window, the scale $2 to $3: $(client_buffers bare "$bare_from") since the change"
}

gnome() {
  for tool in gnome-shell gdbus gjs; do
    command -v "$tool" >/dev/null || { verdict UNKNOWN gnome "no $tool"; return; }
  done
  echo "$(gnome-shell --version), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)"
  # The shell asks the system bus for its session; a root has none running.
  if [[ ! -S /run/dbus/system_bus_socket ]]; then
    mkdir -p /run/dbus
    system_bus_pid=$(dbus-daemon --system --fork --print-pid=1) || { verdict UNKNOWN gnome "no system bus"; return; }
  fi
  start_session
  local uuid=debian12-eval@localhost ext
  ext=$session_dir/.local/share/gnome-shell/extensions/$uuid
  mkdir -p "$ext"
  cp "$here/debian12_eval_extension.js" "$ext/extension.js"
  printf '{"uuid": "%s", "name": "Eval for the Debian 12 try", "description": "-", "shell-version": ["43"]}\n' \
    "$uuid" >"$ext/metadata.json"
  chown -R "$session_user:" "$session_dir/.local"
  as_user gsettings set org.gnome.shell enabled-extensions "['$uuid']" &&
    as_user gsettings set org.gnome.shell disable-extension-version-validation true ||
    { verdict UNKNOWN gnome "cannot enable the extension"; return; }
  session_env=(env -u DISPLAY XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland)
  spawn_as_user "${session_env[@]}" gnome-shell --headless --wayland --no-x11 --virtual-monitor 1920x1080 \
    >"$session_dir/shell.log" 2>&1
  compositor_pid=$!
  wayland_socket "$compositor_pid" || { verdict UNKNOWN gnome "the shell did not start: $(tail -n 3 "$session_dir/shell.log")"; return; }

  shell() { # JS: its value as JSON, through Eval
    local result
    result=$(as_user gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
      --method org.gnome.Shell.Eval "$(cat "$here/gnome_input.js" "$here/debian12_shell.js"); $1" 2>/dev/null) || return 1
    python3 -c 'import ast, re, sys
ok, value = re.fullmatch(r"\((true|false), (.*)\)", sys.argv[1].strip(), re.S).groups()
value = ast.literal_eval(value)
print(value) if ok == "true" and value not in ("", "null", "false", "undefined") else sys.exit(1)' "$result"
  }
  screenshot() { # FILE
    as_user gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
      --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null
  }
  gnome_window() { until_true "${3:-30}" shell "describe($1, $(json_string "$2"))"; }
  if ! until_true 60 shell '!Main.layoutManager._startingUp' >/dev/null; then
    verdict UNKNOWN gnome "no Eval: $(grep -i -m3 'extension\|error' "$session_dir/shell.log")"
    return
  fi
  shell 'Main.overview.hide(); true' >/dev/null
  until_true 10 shell '!Main.overview.visible' >/dev/null
  echo "Eval and screenshots open; extensions: $(shell 'Main.extensionManager.getUuids().join(" ")')"

  bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialwake)
  moment=$session_dir/moment
  move_clock "$moment" "@2002-03-05 10:15:40"
  spawn_as_user dbus-monitor --session "interface=org.freedesktop.Notifications" >"$session_dir/monitor.log"
  running+=($!)
  run dialcolor
  run bare
  gnome_window "${pid_of[dialcolor]}" Améliorations >/dev/null
  run dialwake
  local main
  main=$(gnome_window "${pid_of[dialwake]}" Alarme) || { verdict UNKNOWN gnome "no window of dialwake"; return; }
  until_true 10 drawn dialcolor dialwake bare
  main=$(shell "describe(${pid_of[dialwake]}, 'Alarme')")
  echo "dialwake: $main; dialcolor: $(shell "describe(${pid_of[dialcolor]}, 'Améliorations')")"
  screenshot "$session_dir/start.png"

  # The clock's yellow face in the main window, from the screen: "X Y W H" on the screen.
  face() {
    local frame
    frame=$(field "$(shell "describe(${pid_of[dialwake]}, 'Alarme')")" 'v["frame"]') || return 1
    screenshot "$session_dir/screen.png" || return 1
    # Below Qt's title bar (30 pixels), whose icon is yellow too.
    frame=$(field "$frame" '[v[0], v[1] + 30, v[2], v[3] - 30]')
    convert "$session_dir/screen.png" -crop "$(field "$frame" '"%dx%d+%d+%d" % (v[2], v[3], v[0], v[1])')" +repage \
      -fill black +opaque "#FFFF00" -format "%@" info: | python3 -c 'import re, sys
w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", sys.stdin.read()).groups())
f = eval(sys.argv[1])
print(f[0] + x, f[1] + y, w, h)' "$frame"
  }
  local fx fy fw fh
  read -r fx fy fw fh < <(until_true 10 face) || { verdict UNKNOWN gnome "no clock face on the screen"; return; }
  echo "the clock's face on the screen: ${fw}x$fh at $fx,$fy"
  local dialog_title="Programmation de l'alarme"
  # held TITLE: the window's facts once they hold still: the shell places a window after it
  # shows.
  held() {
    local first
    first=$(shell "describe(${pid_of[dialwake]}, $(json_string "$1"))") || return 1
    sleep 0.3
    [[ "$(shell "describe(${pid_of[dialwake]}, $(json_string "$1"))")" == "$first" ]] && printf '%s' "$first"
  }
  settled() { # TITLE: the window's facts once focused and still
    local first
    first=$(shell "(d => d && d.focus && d)(describe(${pid_of[dialwake]}, $(json_string "$1")))") || return 1
    sleep 0.3
    [[ "$(shell "describe(${pid_of[dialwake]}, $(json_string "$1"))")" == "$first" ]] && printf '%s' "$first"
  }
  gone() { ! shell "describe(${pid_of[dialwake]}, $(json_string "$dialog_title"))" >/dev/null; }
  # press_ok: the dialog's "Ok", where the dialog is (its content, 351 x 121, at the bottom of its
  # frame, the border as wide each side); true once it has closed.
  press_ok() {
    local dialog ok
    gone && return 0
    dialog=$(settled "$dialog_title") || return 1
    ok=$(field "$(field "$dialog" 'v["frame"]')" '"%d, %d" % (v[0] + (v[2] - 351) // 2 + 125, v[1] + v[3] - 121 - (v[2] - 351) // 2 + 100)')
    shell "click($ok)" >/dev/null
    until_true 3 gone
  }
  # set_alarm: double-click on the clock, the dialog's proposed minute (10:15) taken with "Ok"
  # once the clock is back before it; prints the dialog's facts.
  set_alarm() {
    local dialog
    move_clock "$moment" "@2002-03-05 10:15:40"
    shell "click($((fx + fw / 2)), $((fy + fh / 2)), 2)" >/dev/null
    dialog=$(until_true 20 settled "$dialog_title") || return 1
    screenshot "$session_dir/dialog.png"
    move_clock "$moment" "@2002-03-05 10:14:50"
    until_true 10 press_ok || return 1
    printf '%s' "$dialog"
  }

  # The alarm dialog over its main window: GNOME centres a dialog on the window it belongs to.
  local dialog main_frame
  main_frame=$(field "$main" 'v["frame"]')
  if dialog=$(set_alarm); then
    local d_frame centre
    d_frame=$(field "$dialog" 'v["frame"]')
    centre=$(python3 -c 'import sys
m, d = eval(sys.argv[1]), eval(sys.argv[2])
dx = d[0] + d[2] / 2 - (m[0] + m[2] / 2)
dy = d[1] + d[3] / 2 - (m[1] + m[3] / 2)
inside = m[0] <= d[0] + d[2] / 2 <= m[0] + m[2] and m[1] <= d[1] + d[3] / 2 <= m[1] + m[3]
print("%s %+d,%+d" % (inside, dx, dy))' "$main_frame" "$d_frame")
    local asked
    asked=$(grep -c -- '-> xdg_toplevel@[0-9]*\.set_parent(xdg_toplevel' "$session_dir/dialwake.log")
    local seen="dialog frame $d_frame, main window $main_frame, the dialog's centre ${centre#* } from the main window's; GNOME's parent: $(field "$dialog" 'v["parent"]'), type $(field "$dialog" 'v["type"]'); set_parent requests: $asked"
    if [[ "$centre" == True* ]]; then verdict PASS "gnome alarm dialog by its main window" "$seen"
    else verdict FAIL "gnome alarm dialog by its main window" "$seen"; fi
  else
    verdict UNKNOWN "gnome alarm dialog by its main window" "the dialog did not open or close: $(shell "describe(${pid_of[dialwake]}, $(json_string "$dialog_title"))")"
  fi

  # The alarm's box while the main window is shown and focused: by the clock, its title whole.
  local box
  if box=$(gnome_window "${pid_of[dialwake]}" dialwake 40); then
    box=$(until_true 10 held dialwake) || box=$(shell "describe(${pid_of[dialwake]}, 'dialwake')")
    screenshot "$session_dir/box.png"
    box_checks "$box" "$main_frame" shown
    shell "windowOf(${pid_of[dialwake]}, 'dialwake').delete(global.get_current_time()); true" >/dev/null
    until_true 10 eval '! shell "describe(${pid_of[dialwake]}, \"dialwake\")" >/dev/null'
  else
    verdict UNKNOWN "gnome alarm box by the clock" "no box came: $(tail -n 3 "$session_dir/dialwake.log" | cut -c1-200)"
  fi

  # Minimised: the box comes, and a click on the alarm's notification brings no "is ready" of the
  # shell's (GNOME 43 hands the program no activation token with the click).
  local before after notes banner_seen
  if dialog=$(set_alarm); then
    shell 'minimize("Alarme")' >/dev/null
    before=$(shell 'notifications()' || echo '[]')
    if box=$(gnome_window "${pid_of[dialwake]}" dialwake 40); then
      box=$(until_true 10 held dialwake) || box=$(shell "describe(${pid_of[dialwake]}, 'dialwake')")
      screenshot "$session_dir/box-minimised.png"
      box_checks "$box" "$main_frame" minimised
      banner_seen=$(until_true 10 shell 'banner()')
      notes=$(shell 'notifications()' || echo '[]')
      echo "notifications before: $before; with the box: $notes; banner: ${banner_seen:-none}"
      local mark
      mark=$(($(log_lines dialwake) + 1))
      if [[ -n "$banner_seen" && "$banner_seen" == *Alarme* ]]; then
        local r
        r=$(field "$banner_seen" '"%d, %d" % (v["rect"][0] + v["rect"][2] // 2, v["rect"][1] + v["rect"][3] // 3)')
        shell "click($r)" >/dev/null
        echo "clicked the banner at $r"
      else
        # No banner to click: the notification is activated as a click on it would.
        shell "Main.messageTray.getSources().flatMap(s => s.notifications).filter(n => n.title === 'Alarme').forEach(n => n.activate()); true" >/dev/null
        echo "no banner of the alarm's on the screen: its notification activated as a click does"
      fi
      let_time_pass 3 # the shell's own notification would come meanwhile
      after=$(shell 'notifications()' || echo '[]')
      local added main_now
      added=$(field "$after" "[n for n in v if n not in $notes]")
      main_now=$(shell "describe(${pid_of[dialwake]}, 'Alarme')")
      screenshot "$session_dir/after-click.png"
      # What the shell sent the program for the click: GNOME 43 has no ActivationToken signal.
      local signals
      signals=$(grep -o 'member=\(ActionInvoked\|ActivationToken\)' "$session_dir/monitor.log" | sed 's/member=//' | sort | uniq -c | xargs)
      local seen="notifications after the click: $after (new: $added); the shell's signals: ${signals:-none}; activation requests since the click: $(activations dialwake "$mark")"
      if [[ "$after" == *"is ready"* ]]; then verdict FAIL "gnome no \"is ready\" after a click on the notification" "$seen"
      else verdict PASS "gnome no \"is ready\" after a click on the notification" "$seen"; fi
      seen="main window minimised: $(field "$main_now" 'v["minimized"]'), focused: $(field "$main_now" 'v["focus"]'), marked: $(field "$main_now" 'v["attention"]')"
      if [[ "$(field "$main_now" 'v["minimized"]')" == False ]]; then verdict PASS "gnome notification click brings the window forward" "$seen"
      else verdict FAIL "gnome notification click brings the window forward" "$seen (no token from the shell)"; fi
      # GNOME 43 activates the program itself, as ShellApp.activate(), on a click on a
      # notification that offers no "default" action: what that would bring forward.
      if [[ "$(field "$main_now" 'v["minimized"]')" == True ]]; then
        shell "imports.gi.Shell.WindowTracker.get_default().get_app_from_pid(${pid_of[dialwake]}).activate(); true" >/dev/null
        unminimised() { [[ "$(field "$(shell "describe(${pid_of[dialwake]}, 'Alarme')")" 'v["minimized"]')" == False ]]; }
        until_true 5 unminimised
        main_now=$(shell "describe(${pid_of[dialwake]}, 'Alarme')")
        echo "the shell's own activation of the program (a click on a notification without a \"default\" action): main window minimised: $(field "$main_now" 'v["minimized"]'), focused: $(field "$main_now" 'v["focus"]'); the box: $(shell "describe(${pid_of[dialwake]}, 'dialwake')")"
      fi
      shell "windowOf(${pid_of[dialwake]}, 'dialwake')?.delete(global.get_current_time()); true" >/dev/null
    else
      verdict UNKNOWN "gnome notification click" "no box came"
    fi
    shell "windowOf(${pid_of[dialwake]}, 'Alarme').unminimize(); true" >/dev/null
  else
    verdict UNKNOWN "gnome notification click" "the alarm could not be set"
  fi

  # The scale changed while the program runs.
  gnome_scale() { as_user python3 "$here/gnome_scale.py" "$1"; }
  gnome_facts() {
    echo "GNOME: $(shell "describe(${pid_of[dialcolor]}, 'Améliorations')")"
  }
  gnome_wait() { gnome_window "${pid_of[dialcolor]}" Améliorations; }
  scale_check gnome gnome_scale gnome_facts gnome_wait
  gnome_scale 1
  screenshot "$session_dir/scale-back.png"
}

# box_checks BOX MAIN_FRAME WHEN: the box by the clock, over its main window, when that is shown,
# and its title "dialwake" whole in Qt's title bar (from box.png or box-minimised.png).
box_checks() {
  local box=$1 main_frame=$2 when=$3 b_frame picture=$session_dir/box.png
  [[ $when == minimised ]] && picture=$session_dir/box-minimised.png
  b_frame=$(field "$box" 'v["frame"]')
  local near
  near=$(python3 -c 'import sys
m, b = eval(sys.argv[1]), eval(sys.argv[2])
cx, cy = b[0] + b[2] / 2, b[1] + b[3] / 2
inside = m[0] <= cx <= m[0] + m[2] and m[1] <= cy <= m[1] + m[3]
print("%s %+d,%+d" % (inside, cx - (m[0] + m[2] / 2), cy - (m[1] + m[3] / 2)))' "$main_frame" "$b_frame")
  local seen="box frame $b_frame, main window $main_frame (its place at scale 1), the box's centre ${near#* } from the main window's; GNOME's parent: $(field "$box" 'v["parent"]'), type $(field "$box" 'v["type"]'); focused: $(field "$box" 'v["focus"]')"
  # Minimised, the clock is not on the screen: the box goes where the shell puts a new window.
  if [[ $when == minimised ]]; then echo "the box, the main window minimised: $seen"
  elif [[ "$near" == True* ]]; then verdict PASS "gnome alarm box by the clock" "$seen"
  else verdict FAIL "gnome alarm box by the clock" "$seen"; fi
  title_ink "$picture" "$b_frame" "$when"
}

# title_ink PICTURE FRAME WHEN: the title's ink in Qt 6.4's title bar, 30 pixels high: its icon
# at the left (to x=30), three buttons of 18 pixels 5 apart 8 from the right edge, and between
# them the title centred on the whole bar, clipped 5 pixels before the buttons.
title_ink() {
  convert "$1" -crop "$(field "$2" '"%dx%d+%d+%d" % (v[2], 30, v[0], v[1])')" +repage -colorspace Gray \
    -depth 8 txt:- 2>/dev/null | python3 -c 'import re, statistics, sys
frame, when = eval(sys.argv[1]), sys.argv[2]
pixels = [tuple(map(int, m.groups())) for m in
          (re.match(r"(\d+),(\d+): \((\d+)", l) for l in sys.stdin) if m]
if not pixels:
    print("UNKNOWN gnome box title whole (%s): no picture of its title bar" % when)
    sys.exit()
bar = statistics.mode(v for x, y, v in pixels)
width = frame[2]
buttons = width - 3 - 72
ink = sorted({x for x, y, v in pixels if 30 < x < buttons - 2 and v < bar - 20})
if not ink:
    print("UNKNOWN gnome box title whole (%s): no title ink left of the buttons" % when)
    sys.exit()
left, right, centre = ink[0], ink[-1], width / 2
seen = "the title from x=%d to x=%d of a bar %d wide (its centre %g), the buttons from x=%d" % (
    left, right, width, centre, buttons)
# Cut, its ink runs up to the clip 5 pixels before the buttons (the side bearing of a letter
# aside); whole, it ends short of it.
if right >= buttons - 5 - 2:
    print("FAIL gnome box title whole (%s): cut at the buttons: %s" % (when, seen))
else:
    print("PASS gnome box title whole (%s): %s" % (when, seen))' "$2" "$3"
}

kwin() {
  command -v kwin_wayland >/dev/null || { verdict UNKNOWN kwin "no kwin_wayland"; return; }
  start_session
  # The binary carries cap_sys_resource, which a container may refuse to grant: a copy runs.
  cp "$(command -v kwin_wayland)" "$session_dir/kwin_wayland"
  chown "$session_user:" "$session_dir/kwin_wayland"
  echo "$("$session_dir/kwin_wayland" --version 2>/dev/null), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)"
  session_env=(env -u DISPLAY XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland)
  spawn_as_user "${session_env[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES=kwin_scripting.debug=true \
    "$session_dir/kwin_wayland" --virtual --width 1280 --height 1024 --no-lockscreen \
    >"$session_dir/kwin.log" 2>&1
  compositor_pid=$!
  wayland_socket "$compositor_pid" || { verdict UNKNOWN kwin "KWin did not start: $(tail -n 3 "$session_dir/kwin.log")"; return; }
  until_true 20 as_user gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1 ||
    { verdict UNKNOWN kwin "no KWin scripting"; return; }
  kwin_script() { # SCRIPT: run once; what it passes to report() printed
    local marker=dial$RANDOM$RANDOM id
    printf 'function report(v) { print("%s " + JSON.stringify(v)); }\n%s\n' "$marker" "$1" >"$session_dir/$marker.js"
    chmod a+r "$session_dir/$marker.js"
    id=$(as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.loadScript "$session_dir/$marker.js" "$marker" | grep -o '[0-9]\+' | head -n 1)
    as_user gdbus call --session --dest org.kde.KWin --object-path "/Scripting/Script$id" \
      --method org.kde.kwin.Script.run >/dev/null 2>&1 ||
      as_user gdbus call --session --dest org.kde.KWin --object-path "/$id" --method org.kde.kwin.Script.run >/dev/null
    until_true 5 grep -q "$marker " "$session_dir/kwin.log" || return 1
    grep "$marker " "$session_dir/kwin.log" | sed "s/.*$marker //"
    as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.unloadScript "$marker" >/dev/null
  }
  kwin_window() { # PID TITLE: KWin 5's facts on that window, null where there is none
    kwin_script "const r = g => g ? [g.x, g.y, g.width, g.height] : null;
const w = workspace.clientList().find(w => w.pid === $1 && w.caption === $(json_string "$2"));
report(w ? {frame: r(w.frameGeometry), buffer: r(w.bufferGeometry),
            minimized: w.minimized, active: w.active} : null);"
  }
  shown() { node=$(kwin_window "$1" "$2") && [[ "$node" != null ]]; }
  bin_dir=$(runnable_by_user "$bin_dir" dialcolor dialwake)
  moment=$session_dir/moment
  move_clock "$moment" "@2002-03-05 10:15:40"
  local node
  run dialcolor
  run bare
  until_true 30 shown "${pid_of[dialcolor]}" Améliorations || { verdict UNKNOWN kwin "no window of dialcolor: $node"; return; }
  run dialwake
  until_true 30 shown "${pid_of[dialwake]}" Alarme || echo "no window of dialwake: $node"
  until_true 10 drawn dialcolor dialwake bare
  echo "dialcolor: $(kwin_window "${pid_of[dialcolor]}" Améliorations); dialwake: $(kwin_window "${pid_of[dialwake]}" Alarme)"
  kwin_placement
  command -v kscreen-doctor >/dev/null || { verdict UNKNOWN "kwin scale 1 to 2 and back" "no kscreen-doctor"; return; }
  local output
  # kscreen-doctor 5.27 reaches KWin through Qt 5's Wayland plugin. It reads the outputs with its
  # backend in its own process (no launcher to start on the session bus), but crashes there
  # applying a change: the change goes through the launcher, which the session bus starts.
  kscreen=(timeout 30 env QT_QPA_PLATFORM=wayland kscreen-doctor)
  reader=(timeout 30 env QT_QPA_PLATFORM=wayland KSCREEN_BACKEND=KWayland KSCREEN_BACKEND_INPROCESS=1 kscreen-doctor)
  output=$(as_user "${reader[@]}" -j 2>"$session_dir/kscreen.log" |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["outputs"][0]["name"])' 2>/dev/null) ||
    { verdict UNKNOWN "kwin scale 1 to 2 and back" "kscreen-doctor names no output: $(tail -n 3 "$session_dir/kscreen.log")"; return; }
  # kscreen_scale: the output's scale, as KScreen reads it.
  kscreen_scale() { as_user "${reader[@]}" -j 2>>"$session_dir/kscreen.log" | python3 -c 'import json, sys; print(json.load(sys.stdin)["outputs"][0]["scale"])'; }
  # kwin_scale SCALE: asked of KWin, and true once KScreen reads it back.
  kwin_scale() {
    as_user "${kscreen[@]}" "output.$output.scale.$1" >>"$session_dir/kscreen.log" 2>&1
    until_true 10 scale_is "$1"
  }
  scale_is() { [[ "$(kscreen_scale)" == "$1" ]]; }
  kwin_facts() { echo "KWin: $(kwin_window "${pid_of[dialcolor]}" Améliorations)"; }
  kwin_wait() { until_true 30 shown "${pid_of[dialcolor]}" Améliorations; }
  scale_check kwin kwin_scale kwin_facts kwin_wait
}

# kwin_placement: beside GNOME's, where KWin puts the alarm dialog and the alarm's box, both
# Qt 6.4 windows with a parent: the dialog opened from the keyboard (a click on the clock, Return)
# and taken with "Ok" (Tab past the date, the time and the label, then Space), through KWin's
# fake input (kwin_input, of the tests' build).
kwin_placement() {
  local input=$PWD/build/ci/tests/kwin_input main dialog box
  [[ -x "$input" ]] || { verdict UNKNOWN "kwin alarm dialog by its main window" "no kwin_input: cmake --build --preset ci"; return; }
  input=$(runnable_by_user "${input%/*}" kwin_input)/kwin_input
  readonly KEY_TAB=15 KEY_ENTER=28 KEY_SPACE=57 # Linux key codes
  main=$(kwin_window "${pid_of[dialwake]}" Alarme)
  as_user "$input" click "$(field "$main" 'v["buffer"][0] + 175')" "$(field "$main" 'v["buffer"][1] + 175')" >/dev/null
  as_user "$input" key $KEY_ENTER >/dev/null
  active() { shown "${pid_of[dialwake]}" "$1" && [[ "$(field "$node" 'v["active"]')" == True ]]; }
  if ! until_true 10 active "Programmation de l'alarme"; then
    verdict UNKNOWN "kwin alarm dialog by its main window" "no dialog: $node"
    return
  fi
  dialog=$node
  move_clock "$moment" "@2002-03-05 10:14:50"
  as_user "$input" key $KEY_TAB $KEY_TAB $KEY_TAB $KEY_SPACE >/dev/null
  placed "kwin alarm dialog by its main window" "$dialog" "$main"
  if until_true 40 shown "${pid_of[dialwake]}" dialwake; then
    placed "kwin alarm box by the clock" "$node" "$main"
  else
    verdict UNKNOWN "kwin alarm box by the clock" "no box came"
  fi
}
# placed WHAT WINDOW MAIN: the window's centre over its main window's frame.
placed() {
  local near
  near=$(python3 -c 'import sys
m, b = eval(sys.argv[1]), eval(sys.argv[2])
cx, cy = b[0] + b[2] / 2, b[1] + b[3] / 2
inside = m[0] <= cx <= m[0] + m[2] and m[1] <= cy <= m[1] + m[3]
print("%s %+d,%+d" % (inside, cx - (m[0] + m[2] / 2), cy - (m[1] + m[3] / 2)))' "$(field "$3" 'v["frame"]')" "$(field "$2" 'v["frame"]')")
  local seen="frame $(field "$2" 'v["frame"]'), main window $(field "$3" 'v["frame"]'), its centre ${near#* } from the main window's"
  if [[ "$near" == True* ]]; then verdict PASS "$1" "$seen"; else verdict FAIL "$1" "$seen"; fi
}

case $desktop in
  gnome) gnome ;;
  kwin) kwin ;;
  *) echo "no desktop $desktop: gnome or kwin" >&2; exit 2 ;;
esac
exit 0
