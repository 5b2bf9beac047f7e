#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit and widget tests on the
# offscreen platform, then the real programs on a virtual X server. All of it runs twice: in
# the release build, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib.sh
scripts/install-deps.sh
# The layout is clang-format 14's (Debian 12's); another version lays some lines out otherwise.
if [[ "$(clang-format --version)" =~ version\ 14\. ]]; then
  clang-format --dry-run --Werror $(git ls-files '*.h' '*.cpp' 2>/dev/null ||
    find . -name '*.[hc]pp' -not -path './build/*')
else
  echo "Formatting not checked: it expects clang-format 14, this is $(clang-format --version)"
fi

source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
for preset in ci asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j2
done
