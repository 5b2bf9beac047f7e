#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, and any others
# named, when missing. Run by a user rather than root, it asks sudo to install them; where sudo
# cannot, it names the command to run as root and fails. With DIAL_DESKTOPS=1, also the headless
# GNOME Shell and KWin that the desktops' tests run (a gigabyte: asked for, not taken by default).
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev fonts-liberation fonts-noto-color-emoji
          xvfb xdotool xclip x11-utils libx11-dev libxcb1-dev pkg-config imagemagick faketime clang-format
          dpkg-dev file desktop-file-utils man-db openbox libbenchmark-dev libxdamage-dev valgrind python3
          dbus-daemon at-spi2-core python3-pyatspi
          qt6-wayland libwayland-dev wayland-protocols sway swaybg grim
          libcanberra-dev libasound2-dev sound-theme-freedesktop
          dbus-bin notification-daemon libnotify-bin gnome-session-canberra alsa-utils
          lintian appstream
          "$@")
# GNOME's title bar takes its buttons from the session's portal; kscreen-doctor changes KWin's
# scale: KF5's on Debian 12, which reaches KWin through Qt 5's Wayland plugin; GNOME 43's
# notification service runs on gjs, which its shell does not pull in.
if [[ "${DIAL_DESKTOPS:-}" == 1 ]]; then
  packages+=(gnome-shell xdg-desktop-portal xdg-desktop-portal-gnome libglib2.0-bin
             kwin-wayland kwin-style-breeze)
  if [[ "$(. /etc/os-release && echo "${VERSION_ID:-}")" == 12 ]]; then
    packages+=(libkf5screen-bin qtwayland5 gjs)
  else
    packages+=(libkscreen-bin)
  fi
fi
# The Windows build: the cross-compiler (its POSIX thread model, for std::mutex), the Wine its
# tests run under, GoogleTest's sources, built for Windows there, and NSIS and icoutils, which
# make the installer and the programs' icons. Wine is out of Debian's
# testing at times: where the release has none of these, they are left out, and so is the
# Windows pass of scripts/test.sh.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest nsis icoutils)
packages+=("${windows_packages[@]}")
# The window's Wayland surface, where the clock's own is placed, comes only through Qt's private
# native interface (so does bringing a window forward before Qt 6.8).
packages+=(qt6-base-private-dev)
# dpkg asked once for all of them (once for each took seconds); it names none it never saw.
declare -A installed=()
while read -r qualified name status; do
  if [[ "$status" == "install ok installed" ]]; then installed[$qualified]=1 installed[$name]=1; fi
done < <(dpkg-query -W -f='${binary:Package} ${Package} ${Status}\n' "${packages[@]}" 2>/dev/null)
missing=()
for p in "${packages[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done
((${#missing[@]})) || exit 0

# Once apt's lists are fresh: the Windows build's packages this release has not are not missing.
drop_unavailable() {
  local kept=() p w policy
  for p in "${missing[@]}"; do
    for w in "${windows_packages[@]}"; do
      # Read whole: grep -q ending the pipe early would fail apt-cache, and the pipe with it.
      policy=$(apt-cache policy "$p" 2>/dev/null || true)
      if [[ "$p" == "$w" && ! "$policy" =~ Candidate:\ [^\(] ]]; then
        echo "Not in this release: $p (the Windows build is left out)" >&2
        continue 2
      fi
    done
    kept+=("$p")
  done
  missing=(${kept[@]+"${kept[@]}"})
}

# Another run beside this one (a second build, a test) may be installing too: apt's locks are
# waited for rather than failed on, and our own runs take turns, each installing what it lacks.
apt=(flock /var/lock/dial-install-deps apt-get)
waits=(-o DPkg::Lock::Timeout=600)
if ((EUID == 0)); then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" update -qq "${waits[@]}"
  drop_unavailable
  ((${#missing[@]})) || exit 0
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${waits[@]}" \
    "${missing[@]}" >/dev/null
  exit 0
fi

# A user's run: apt alone runs as root, through sudo, so that the builds and all else the
# scripts make stay the user's.
cannot_install() { # WHY
  echo "Missing Debian packages: ${missing[*]} ($1). Install them as root, then run this again:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
}
command -v sudo >/dev/null || cannot_install "no sudo here to install them"
# sudo asks for a password on the terminal; without one it must fail at once rather than wait.
sudo=(sudo)
{ : </dev/tty; } 2>/dev/null || sudo+=(-n)
echo "Missing Debian packages: ${missing[*]}; apt needs root to install them: asking sudo"
"${sudo[@]}" "${apt[@]}" update -qq "${waits[@]}" || cannot_install "sudo could not install them"
drop_unavailable
((${#missing[@]})) || exit 0
{ "${sudo[@]}" DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends \
    "${waits[@]}" "${missing[@]}" >/dev/null; } || cannot_install "sudo could not install them"
