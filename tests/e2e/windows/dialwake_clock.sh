#!/usr/bin/env bash
# dialwake's clock after its ticks have moved all three hands (past a minute's turn) is what a
# second dialwake just started paints of the same moment, pixel for pixel: no tick leaves a hand
# of before on the screen, nor misses a part of one.
source "$(dirname "$0")/common.sh"

xdotool mousemove 0 0 # no pointer over a clock
start dialwake
window "${caption[dialwake]}" >/dev/null || exit 1
# Moved aside, as a person drags it, for the second window, which opens where the first did.
xdotool search --onlyvisible --name "^${caption[dialwake]}\$" windowmove 0 0
moved() { read -r ax ay aw ah <<<"$(clock "$(rows_of "${caption[dialwake]}")")" && ((ax < 200)); }
until_true 10 moved || fail "the window did not move aside"
# Through the next minute's turn, and two ticks more, after ten ticks at least.
wait_for=$((60 - $(date +%-S) + 2))
((wait_for >= 10)) || wait_for=$((wait_for + 60))
let_time_pass "$wait_for"

start dialwake
# second_clock: the place of the other window's clock, once it shows.
second_clock() {
  local n place
  for n in 0 1; do
    place=$(clock "$(rows_of "${caption[dialwake]}" "$n")") || continue
    [[ "$place" != "$ax $ay $aw $ah" ]] && echo "$place" && return 0
  done
  return 1
}
place=$(until_true 30 second_clock) || fail "the second dialwake shows no clock of its own"
read -r bx by bw bh <<<"$place"
((bx >= ax + aw || ax >= bx + bw || by >= ay + ah || ay >= by + bh)) ||
  fail "the two clocks overlap: $ax,$ay and $bx,$by"

dir=$(mktemp -d)
at_exit "rm -rf '$dir'"
# same_moment: one look at the screen shows the two clocks alike (both tick on the true second:
# a look between their ticks shows them a second apart, which the next look passes).
same_moment() {
  import -window root "$dir/screen.png"
  convert "$dir/screen.png" -crop "${aw}x$ah+$ax+$ay" +repage "$dir/ticked.png"
  convert "$dir/screen.png" -crop "${bw}x$bh+$bx+$by" +repage "$dir/fresh.png"
  differing=$(differing_pixels "$dir/ticked.png" "$dir/fresh.png")
  [[ "$differing" == 0 ]]
}
until_true 10 same_moment || {
  cp "$dir/ticked.png" "$dir/fresh.png" "${TMPDIR:-/tmp}/" 2>/dev/null || true
  fail "the ticked clock differs from a fresh one in $differing pixels (${TMPDIR:-/tmp}/ticked.png, fresh.png)"
}
# Not two blank squares: the face shows dark hands and dots on its white.
dark=$(convert "$dir/fresh.png" -colorspace Gray -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)
((dark > 200)) || fail "the clock shows only $dark dark pixels"
echo "dialwake clock: ok ($dark dark pixels, alike)"
