#!/usr/bin/env bash
# Regenerates the pictures under docs/: the screenshots and the class diagrams of each stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh graphviz locales
# The pictures show the programs as their French users see them.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
python3 scripts/class_diagrams.py
scripts/screenshots.sh
