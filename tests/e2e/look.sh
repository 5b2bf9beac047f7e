#!/usr/bin/env bash
# What a person notices, under a window manager: the buttons' captions smoothed, with no gap
# inside a word wider than the same word drawn by FreeType at the same size shows, at scales 1,
# 1.25, 1.5 and 2; the point's message box a dialog to the window manager (no minimise or
# maximise in its hints, its size fixed), with an Ok that carries no green arrow.
source "$(dirname "$0")/common.sh"
with_window_manager
face=$(fc-match -f '%{file}' 'Liberation Sans')
[[ "$face" == *Liberation* ]] || skip_setup "no Liberation Sans"
shots=$(mktemp -d)
at_exit 'rm -rf "$shots"'

# widest_gap: reads a picture of a word on its background (rows of one colour each, as a button's
# gradient), prints the widest run of columns with no ink between the word's first and last
# inked columns.
widest_gap() {
  convert - -colorspace gray -depth 8 txt:- | awk -F'[,: ()]+' '
    NR > 1 { v[$1, $2] = $3; if (!($2 in bg) || $3 > bg[$2]) bg[$2] = $3; w = $1 > w ? $1 : w; h = $2 > h ? $2 : h }
    END {
      first = -1
      for (x = 0; x <= w; x++) {
        ink[x] = 0
        for (y = 0; y <= h; y++) if (bg[y] - v[x, y] > ink[x]) ink[x] = bg[y] - v[x, y]
        if (ink[x] >= 96) { if (first < 0) first = x; last = x }
      }
      widest = run = 0
      for (x = first; x <= last; x++) {
        run = ink[x] < 16 ? run + 1 : 0
        if (run > widest) widest = run
      }
      print first < 0 ? "no ink" : widest }'
}

# The buttons of "Les bases" (left, top of each; 75 x 25) and their captions.
tops=(27 63 99)
words=(positionner déplacer afficher)
for scale in 1 1.25 1.5 2; do
  QT_SCALE_FACTOR=$scale start dialbare
  w=$(window "${caption[dialbare]}")
  until_steady 20 "$shots/main@$scale.png" import -window "$w" png:- ||
    fail "the window at scale $scale did not hold still"
  size=$(awk -v s="$scale" 'BEGIN { print 11 * s }')
  for i in "${!tops[@]}"; do
    # Inside the button's border, 3 pixels in on each side.
    inside=$(awk -v s="$scale" -v t="${tops[i]}" 'BEGIN {
      printf "%dx%d+%d+%d", 69 * s - 1, 19 * s - 1, int(39 * s) + 1, int((t + 3) * s) + 1 }')
    shown=$(convert "$shots/main@$scale.png" -crop "$inside" +repage png:- | widest_gap)
    drawn=$(convert -background '#f0f0f0' -fill black -font "$face" -density 72 -pointsize "$size" \
      "label:${words[i]}" png:- | widest_gap)
    # A smoothed face placed at a fraction of a pixel may leave one empty column between two
    # letters that another renderer's placement closes.
    ((drawn >= 1)) || drawn=1
    [[ "$shown" != "no ink" ]] || fail "no caption on '${words[i]}' at scale $scale"
    ((shown <= drawn)) ||
      fail "'${words[i]}' at scale $scale: a gap of $shown columns inside the word, FreeType's widest is $drawn"
  done
  if [[ "$scale" == 1 ]]; then
    click "$w" 73 111 # "afficher"
    box=$(window dialbare)
    until_steady 20 "$shots/box.png" import -window "$box" png:- || fail "the box did not hold still"
    type=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
    [[ "$type" == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "the box is not a dialog: $type"
    # Motif's functions: stated (flag 1), and neither minimise (8) nor maximise (16).
    hints=($(xprop -id "$box" _MOTIF_WM_HINTS | grep -o '0x[0-9a-f]*'))
    flags=${hints[0]:-0} functions=${hints[1]:-0}
    ((flags & 1)) || fail "the box's window states no functions"
    (((functions & 24) == 0)) || fail "the box allows minimise or maximise: functions $functions"
    hints=$(xprop -id "$box" WM_NORMAL_HINTS)
    least=$(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints" | cut -d: -f2)
    most=$(grep -o 'maximum size: [0-9]* by [0-9]*' <<<"$hints" | cut -d: -f2)
    [[ -n "$least" && "$least" == "$most" ]] || fail "the box's size is not fixed: $hints"
    allowed=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    [[ "$allowed" != *MAXIMIZE* ]] || fail "the window manager lets the box be maximised: $allowed"
    # Greenish, as the toolkit's own Ok arrow is, where the rest of the box is grey or blue.
    green=$(convert "$shots/box.png" -depth 8 txt:- | awk -F'[,: ()]+' \
      'NR > 1 && $4 > $3 + 10 && $4 > $5 + 20 { n++ } END { print n + 0 }')
    expect_eq "$green" 0 "green pixels in the box (the toolkit's Ok arrow)"
    key Return
    until_true 10 no_window dialbare || fail "the box stayed open"
  fi
  stop_processes "${pids[@]}"
  pids=()
done
echo "look: ok"
