#!/usr/bin/env bash
# Each program shows its main window with its caption, and its five buttons do what they say:
# the two "afficher" tell the points' places in a box, which Return, Escape or its button closes.
source "$(dirname "$0")/common.sh"

# One person's session with a program: press BUTTON [N], and the box, if the press opens one,
# reads TEXT; then the key (or "button") that closes it.
steps=(
  "afficher 0|P est en position (0,0)|Return"
  "afficher 1|PP est en position (0,0)|Escape"
  "déplacer 0||"
  "afficher 0|P est en position (5,50)|button"
  "positionner 0||"
  "afficher 0|P est en position (10,20)|Return"
  "déplacer 0||"
  "afficher 0|P est en position (15,70)|Escape"
  "positionner 1||"
  "positionner 1||"
  "afficher 1|PP est en position (-4,9)|button"
)
for program in dialbare dialplain dialcolor dialwake; do
  start "$program"
  main=$(window "${caption[$program]}") || exit 1
  for step in "${steps[@]}"; do
    IFS='|' read -r button text closing <<<"$step"
    press $button || fail "$program: no button '$button'"
    if [[ -z "$text" ]]; then
      # A button that opens nothing: its window alone, still.
      no_window "$program" || fail "$program: '$button' opened a box"
      continue
    fi
    until_true 10 box_shows "$program" "$text" || fail "$program: '$button' showed $got, not '$text'"
    if [[ "$closing" == button ]]; then
      press OK
    else
      key "$closing"
    fi
    until_true 10 no_window "$program" || fail "$program: $closing did not close the box '$text'"
  done
  close_window "${caption[$program]}"
  until_true 10 all_exited "${pids[-1]}" || fail "$program: still running after its window's close button"
  wait "${pids[-1]}" || fail "$program ended with status $?"
done
echo "programs: ok"
