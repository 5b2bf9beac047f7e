#!/usr/bin/env bash
# dialwake's alarm as a person sets it: a double-click on the clock opens the dialog on the
# present minute, which Ok refuses as past; Escape leaves the dialog open, its close button
# closes it; an alarm set for the next minute, a step up on the minute, comes on that minute
# with its label.
source "$(dirname "$0")/common.sh"

start dialwake
main=$(window "${caption[dialwake]}") || exit 1
read -r x y w h <<<"$(clock "$main")"
# time_of ROWS: the text of the dialog's time picker (the second picker, right of the date).
time_of() { awk -F '\t' '$4 == "SysDateTimePick32" { t = $5 } END { print t }' <<<"$1"; }
dialog_opened() { double_click "$x" "$y" "$w" "$h" && window "$dialog_caption" 5 >/dev/null; }

until_true 30 dialog_opened || fail "a double-click on the clock opened no dialog"
d=$(window "$dialog_caption")
shown_time=$(time_of "$d") now=$(date +%H:%M)
# The minute may turn between the dialog's reading and this one.
[[ "$shown_time" == "$now" || "$shown_time" == "$(date -d '-1 min' +%H:%M)" ]] ||
  fail "the dialog proposes $shown_time, not the present minute $now"

press Ok # the minute proposed, already begun
until_true 10 box_shows dialwake "Alarme incorrecte !" || fail "Ok on the present minute: $got"
key Return
until_true 10 no_window dialwake || fail "Return did not close the refusal"
rows_of "$dialog_caption" >/dev/null || fail "the refusal closed the dialog"

key Escape
pace 1
rows_of "$dialog_caption" >/dev/null || fail "Escape closed the dialog"
close_window "$dialog_caption"
until_true 10 no_window "$dialog_caption" || fail "the close button did not close the dialog"

# The next minute, one step up on the minute: not from :59, which the field turns to :00 of the
# same hour, nor so near the turn that the minute passes while the dialog is filled in.
(($(date +%-S) < 45)) && [[ "$(date +%M)" != 59 ]] ||
  let_time_pass $((60 - $(date +%-S) + 60 * $([[ "$(date +%M)" == 59 ]] && echo 1 || echo 0)))
until_true 30 dialog_opened || fail "the dialog did not open again"
d=$(window "$dialog_caption")
read -r tx ty tw th <<<"$(place "$d" SysDateTimePick32 last)"
xdotool mousemove $((tx + 27)) $((ty + th / 2)) click 1 # on the minute
pace
key Up
due=$(($(date +%s) / 60 * 60 + 60))
d=$(rows_of "$dialog_caption")
expect=$(date -d "@$due" +%H:%M)
[[ "$(time_of "$d")" == "$expect" ]] || fail "the time set reads $(time_of "$d"), not $expect"
read -r lx ly lw lh <<<"$(place "$d" Edit)"
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2)) click 1
pace
label="Lever du jour"
xdotool type --delay 50 "$label"
press Ok
until_true 10 no_window "$dialog_caption" || fail "Ok on the next minute left the dialog open"
no_window dialwake || fail "Ok on the next minute was refused"

until_true 75 box_shows dialwake "$label" || fail "no alarm '$label' by $(date +%T): $got"
late=$(($(date +%s) - due))
((late >= 0 && late <= 5)) || fail "the alarm due at $expect came ${late} s after it"
press OK
until_true 10 no_window dialwake || fail "its button did not close the alarm"

close_window "${caption[dialwake]}"
until_true 10 all_exited "${pids[-1]}" || fail "dialwake still runs after its window's close button"
wait "${pids[-1]}" || fail "dialwake ended with status $?"
echo "dialwake alarm: ok (came ${late} s after its minute)"
