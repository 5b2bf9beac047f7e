#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit and widget tests on the
# offscreen platform, then the real programs on a virtual X server. All of it runs twice: in
# the release build, and under AddressSanitizer and UndefinedBehaviorSanitizer. Then the
# toolkit-free core is cross-compiled for Windows and its tests run under Wine.
#   scripts/test.sh [PRESET...]   the passes to run: ci (release), asan and windows unless named
# Every pass runs whatever an earlier one found; the summary at the end names each, and the
# script fails if any did.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib.sh
builds_are_mine
scripts/install-deps.sh

results=()
failed=0
report() { # NAME STATUS [WHY SKIPPED]
  local word=FAILED
  [[ $2 == 0 ]] && word=passed
  [[ $2 == skipped ]] && word="skipped ($3)"
  results+=("$(printf '%-12s %s' "$1" "$word")")
  [[ $2 == 0 || $2 == skipped ]] || failed=1
}

# The layout is the repository's .clang-format, which every release's clang-format reads alike.
echo "== format ($(clang-format --version | grep -o 'version [0-9.]*'))"
sources=$(git ls-files '*.h' '*.cpp' '*.c' 2>/dev/null ||
  find . \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -not -path './build/*')
status=0
clang-format --dry-run --Werror $sources || status=$?
report format $status

source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
(($#)) || set -- ci asan windows
for preset in "$@"; do
  echo "== $preset"
  # The release may have no Wine (Debian's testing, at times): install-deps.sh said so.
  if [[ $preset == windows ]] && ! command -v wine >/dev/null; then
    report "$preset" skipped "no Wine in this release"
    continue
  fi
  status=0
  { cmake --preset "$preset" >/dev/null &&
    cmake --build --preset "$preset" -j"$(nproc)" &&
    ctest --preset "$preset" -j2; } || status=$?
  report "$preset" $status
done

echo "== summary ($(. /etc/os-release && echo "$PRETTY_NAME"))"
printf '%s\n' "${results[@]}"
exit $failed
