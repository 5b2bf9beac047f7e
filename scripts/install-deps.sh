#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, and any others
# named, when missing.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev fonts-liberation
          xvfb xdotool xclip x11-utils libx11-dev libxcb1-dev pkg-config imagemagick faketime clang-format
          dpkg-dev file desktop-file-utils man-db openbox libbenchmark-dev libxdamage-dev valgrind python3
          dbus-daemon at-spi2-core python3-pyatspi
          qt6-wayland libwayland-dev wayland-protocols sway swaybg grim
          libcanberra-dev libasound2-dev sound-theme-freedesktop
          dbus-bin notification-daemon libnotify-bin gnome-session-canberra alsa-utils
          lintian appstream
          "$@")
# Qt before 6.8 (Debian 12's 6.4) brings a window forward on Wayland only through its private
# native interface.
[[ "$(. /etc/os-release && echo "${VERSION_ID:-}")" == 12 ]] && packages+=(qt6-base-private-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
