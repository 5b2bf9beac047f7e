#!/usr/bin/env bash
# dialwake's alarm dialog from the keyboard alone, read through the accessibility bus as a
# screen reader reads it: opened again after Ok and after "annuler" it starts on its date each
# time; and a date typed as each language writes it (day first in French and German, month
# first in American English, year first in Japanese) is the date typed. The languages are
# Qt's own data: no locale need be generated on the machine. A click on the hour, the minute or
# the day selects it, and the digits typed then replace it.
source "$(dirname "$0")/accessibility_bus.sh"
reader=$(dirname "$0")/dialog_keyboard.py

# with_language LANG: dialwake started in that language, its window active.
with_language() {
  LC_ALL=$1 LANG=$1 "$bin_dir/dialwake" &
  pids+=($!)
  local w
  w=$(window_of "${pids[-1]}" Alarme)
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
}

with_language C.UTF-8 # French, the system's own
/usr/bin/python3 "$reader" "${pids[-1]}" reopen
/usr/bin/python3 "$reader" "${pids[-1]}" clicked
kill "${pids[-1]}"
wait "${pids[-1]}" || fail "dialwake did not end cleanly"

while read -r language keys words; do
  with_language "$language"
  # shellcheck disable=SC2086 # the words, one argument each
  /usr/bin/python3 "$reader" "${pids[-1]}" typed "$keys" $words
  kill "${pids[-1]}"
  wait "${pids[-1]}" || fail "dialwake did not end cleanly in $language"
done <<'LANGUAGES'
fr_FR.UTF-8 20/3/2030  20 mars 2030
de_DE.UTF-8 20.3.2030  20. März 2030
en_US.UTF-8 3/20/2030  March 20, 2030
en_US.UTF-8 03202030   March 20, 2030
ja_JP.UTF-8 2030/3/20  2030年3月20日
LANGUAGES
echo "dialog_keyboard: ok"
