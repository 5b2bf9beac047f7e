#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit and widget tests on the
# offscreen platform, then the real programs on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"

source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
ctest --preset ci -j2
