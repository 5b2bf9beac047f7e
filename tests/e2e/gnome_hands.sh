#!/usr/bin/env bash
# On GNOME Shell from 43 on (Debian 12's, with Qt 6.4; Debian 13's 48, with Qt 6.8), a headless
# shell started here and dialwake its native Wayland client, as a user's first start: the clock's
# hands show within two seconds of the window (its first tick); with the alarm dialog open (off
# the clock: the user's modal dialogs detached), every look shows them, and they move; the shell
# held up for a moment, they are back, drawn anew, within two seconds of its going on. Skipped
# where GNOME Shell cannot run headless here. The looks and logs of a failure stay in the folder
# it names.
bin_dir=${1:?usage: $0 BIN_DIR}
here=$(dirname "$0")
gnome_tools=(convert)
source "$here/gnome_shell.sh"
# The looks and the logs, kept for the reader of a failure.
kept=$(mktemp -d /tmp/gnome_hands.XXXXXX)
passed=
before_stop_session='if [[ -n "$passed" ]]; then rm -rf "$kept"; else cp "$session_dir"/*.log "$session_dir"/*.png "$kept"/ 2>/dev/null; echo "looks and logs in $kept"; fi'

start_session
# A modal dialog the shell attaches to its parent (where the toolkit says it is modal: Qt from 6.8
# on, through xdg-dialog) stays centred on it, the parent dimmed, and cannot be moved off the
# clock; the user's choice of dialogs of their own (Tweaks' "Attach Modal Dialogs" off) lets it
# be moved, as on GNOME 43 with Qt 6.4. The shell before 45 reads it from its own overrides.
for schema in org.gnome.mutter org.gnome.shell.overrides; do
  if as_user gsettings list-keys "$schema" 2>/dev/null | grep -qx attach-modal-dialogs; then
    as_user gsettings set "$schema" attach-modal-dialogs false || fail "cannot detach the modal dialogs ($schema)"
  fi
done
start_gnome_shell 1920x1080

# frame PID TITLE: the frame [x, y, w, h] of that window on the screen, once it shows.
frame() {
  shell "(w => w && w.get_frame_rect().width > 0 && (r => [r.x, r.y, r.width, r.height])(w.get_frame_rect()))(windowOf($1, $(printf '%s' "$2" | python3 -c 'import json, sys; print(json.dumps(sys.stdin.read()))')))"
}

bin_dir=$(runnable_by_user "$bin_dir" dialwake)
moment=$session_dir/moment
move_clock "$moment" "@2002-03-05 10:15:40" # the clock runs: its hands move at each tick
faked_time "$bin_dir/dialwake" "$moment"
spawn_as_user "${desktop[@]}" "${faked[@]}" "$bin_dir/dialwake" >"$session_dir/dialwake.log" 2>&1
running+=($!)
wake_pid=$!

# look: the screen now, in $session_dir/screen.png, kept as look-N.png for the log's reader.
looks=0
look() {
  screenshot "$session_dir/screen.png" || return 1
  looks=$((looks + 1))
  cp "$session_dir/screen.png" "$session_dir/look-$looks.png"
}
# hands: how many blue pixels the clock's square shows in the last look (the screenshot's alpha
# left out: GNOME 48's has one, and a mean over it would count every pixel); the dial alone, its
# outline and its points, shows about 750, the dial with its hands 1140 and more.
hands() {
  convert "$session_dir/screen.png" -alpha off -crop "151x151+$cx+$cy" +repage \
    -fill black +opaque "#0000FF" -fill white -opaque "#0000FF" -colorspace gray \
    -format "%[fx:round(mean*w*h)]" info:
}
# with_hands: a look whose clock has its hands.
with_hands() { look && (($(hands) > 900)); }

# The clock's square on the screen: around the yellow face, below the title bar (whose icon is
# yellow too), from a look once the window shows; with the window's frame it was found in. The
# frame is read again at each look: GNOME 48 gives a window a frame before placing it.
until_true 30 frame "$wake_pid" Alarme >/dev/null || fail "no window of dialwake"
shown_at=$(date +%s%N)
face() {
  local main
  main=$(frame "$wake_pid" Alarme) && look || return 1
  convert "$session_dir/screen.png" -crop "$(field "$main" '"%dx%d+%d+%d" % (v[2], v[3] - 40, v[0], v[1] + 40)')" +repage \
    -fill black +opaque "#FFFF00" -format "%@" info: | python3 -c 'import re, sys
w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", sys.stdin.read()).groups())
f = eval(sys.argv[1])
print(f[0] + x, f[1] + 40 + y, sys.argv[1]) if (w, h) == (149, 149) else sys.exit(1)' "$main"
}
read -r cx cy main < <(until_true 10 face) || fail "the clock's face is not whole on the screen (the looks in $kept)"
cx=$((cx - 1)) cy=$((cy - 1)) # the square around the face's outline
echo "the clock's square at $cx,$cy; the first look shows $(hands) blue pixels"
# The dial the window opens with has no hands until the first tick, a second at most later: the
# hands show within two seconds of the window.
until_true 3 with_hands || fail "no hands within three seconds of the window's showing: $(hands) blue pixels (look-$looks.png in $kept)"
after=$((($(date +%s%N) - shown_at) / 1000000))
((after <= 2000)) || fail "the hands came $after ms after the window showed, not within two seconds (look-$looks.png in $kept)"
echo "hands at start: $(hands) blue pixels, look $looks, $after ms after the window showed"

# The alarm dialog opened by the mouse: a double-click on the clock. The form's clock goes on, its
# hands on the screen at every look, and moving.
shell "click($((cx + 75)), $((cy + 75)), 2)" >/dev/null
dialog=$(until_true 20 frame "$wake_pid" "$dialog_caption") || fail "no alarm dialog"
echo "the dialog at $dialog, over the main window at $main"
# Placed where it covers none of the clock: what the test looks at is the clock's own pixels. Moved
# again until it stays there: GNOME 48 may place it (anew) after its frame shows.
placed() {
  shell "place($wake_pid, \"$dialog_caption\", $(field "$main" 'v[0] + v[2] + 20'), $(field "$main" 'v[1]'))" >/dev/null &&
    dialog=$(frame "$wake_pid" "$dialog_caption") &&
    [[ "$(field "$dialog" 'v[0]')" == "$(field "$main" 'v[0] + v[2] + 20')" ]]
}
until_true 5 placed || fail "the dialog cannot be moved off the clock: $dialog"
first=
pictures=()
deadline=$((SECONDS + 5))
while ((SECONDS < deadline)); do
  look || fail "no screenshot"
  blue=$(hands)
  ((blue > 900)) || fail "the clock without its hands while the dialog is open: $blue blue pixels (look-$looks.png in $kept)"
  convert "$session_dir/screen.png" -crop "151x151+$cx+$cy" +repage "$session_dir/clock-$looks.png"
  pictures+=("$session_dir/clock-$looks.png")
done
moved=$(differing_pixels "${pictures[0]}" "${pictures[-1]}")
((moved > 0)) || fail "the hands stand still while the dialog is open (${#pictures[@]} looks over 5 s)"
echo "with the dialog open: ${#pictures[@]} looks with the hands, $moved pixels moved from the first to the last"

# The shell held up for a second and a half (stopped), the dialog still open: the window and the
# clock's own surface miss their frames meanwhile, and the clock is taken for unseen; the shell
# going on, the hands are on the screen again within two seconds, and drawn anew: the picture
# left from before the stop has hands too, but shows a moment gone since.
kill -STOP "$shell_pid"
let_time_pass 1.5 # what the test is about: the compositor away for longer than a tick
kill -CONT "$shell_pid"
drawn_anew() {
  with_hands || return 1
  convert "$session_dir/screen.png" -crop "151x151+$cx+$cy" +repage "$session_dir/clock-$looks.png"
  (($(differing_pixels "${pictures[-1]}" "$session_dir/clock-$looks.png") > 0))
}
until_true 2 drawn_anew ||
  fail "no hands drawn anew within two seconds of the shell going on: $(hands) blue pixels (look-$looks.png in $kept)"
passed=1
echo "gnome_hands: ok"
