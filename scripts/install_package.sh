#!/usr/bin/env bash
# Builds the Debian package from the release build and installs it with apt, which brings the
# libraries it names as this release names them; checks that the programs are in place, then
# removes it. For a machine that may be changed: CI runs it in its minimal roots.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd build/ci && cpack -B "$out" >/dev/null)
deb=$(ls "$out"/dial_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
status=0
for program in "${programs[@]}"; do
  [[ -x /usr/bin/$program ]] || { echo "FAIL: /usr/bin/$program not installed"; status=1; }
done
[[ -e /usr/share/metainfo/localhost.dial.clocks.metainfo.xml ]] ||
  { echo "FAIL: no AppStream file installed"; status=1; }
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq dial >/dev/null
((status == 0)) && echo "the package installs on $(. /etc/os-release && echo "$PRETTY_NAME"): ok"
exit $status
