#!/usr/bin/env bash
# Runs a command of this tree inside a minimal Debian root of another release, as on a fresh
# machine of that release: made with debootstrap, entered with an empty environment.
#   scripts/debian_root.sh RELEASE ROOT COMMAND [ARG...]
# RELEASE is a Debian code name (trixie, forky, ...). ROOT is a folder; made when it holds no
# root yet, kept afterwards so that a second run starts faster. The tree is copied to /src in
# the root, without its builds, and COMMAND runs there as root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

release=${1:?usage: $0 RELEASE ROOT COMMAND [ARG...]}
root=${2:?usage: $0 RELEASE ROOT COMMAND [ARG...]}
shift 2
(($#)) || { echo "usage: $0 RELEASE ROOT COMMAND [ARG...]" >&2; exit 2; }
# The package mirror is this machine's own, as its apt sources name it (DEBIAN_MIRROR decides
# over them): the first source of Debian's main archive, not its security one.
apt_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -r "$f" ]] && sed -nE 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\2/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -r "$f" ]] && sed -nE 's/^URIs:[[:space:]]*([^[:space:]]+).*/\1/p' "$f"
  done
}
mirror=${DEBIAN_MIRROR:-$(apt_mirror | grep -E '/debian/?$' | head -n 1)}
[[ -n "$mirror" ]] || { echo "No Debian mirror in this machine's apt sources: set DEBIAN_MIRROR" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
if [[ ! -e "$root/.dial-root" ]]; then
  echo "Making a minimal $release root in $root"
  # The next release has no script of its own before it is released: it is made as sid is.
  script=/usr/share/debootstrap/scripts/$release
  [[ -e "$script" ]] || script=/usr/share/debootstrap/scripts/sid
  debootstrap --variant=minbase "$release" "$root" "$mirror" "$script" >"$root.log" 2>&1 ||
    { tail -n 20 "$root.log" >&2; exit 1; }
  # Testing's Release file may be past its Valid-Until date on a mirror between updates.
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99dial-valid-until"
  touch "$root/.dial-root"
fi

mounts=()
unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap unmount_all EXIT
mount_in() { # TYPE SOURCE TARGET
  mkdir -p "$root$3"
  if [[ "$1" == bind ]]; then mount --bind "$2" "$root$3"; else mount -t "$1" "$2" "$root$3"; fi
  mounts+=("$root$3")
}
mount_in proc proc /proc
mount_in sysfs sys /sys
mount_in bind /dev /dev
mount_in bind /dev/pts /dev/pts
# grim copies the Wayland output through shared memory, as on every machine.
mount_in tmpfs shm /dev/shm
# /run is empty at a machine's start, and here no service runs: what the root's packages left
# there (systemd's folders) would make programs look for services that are not there.
mount_in tmpfs run /run
mkdir -p "$root/run/lock" && chmod 1777 "$root/run/lock"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A build left there from an earlier run is kept, and brought up to date by the command.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
tar -c --exclude=./build --exclude=./.git . | tar -x -C "$root/src"

# CI (set where .ci/run runs) goes in too: there a test's own failed set-up fails, not skips.
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  ${CI:+CI="$CI"} HOME=/root bash -c 'cd /src && "$@"' bash "$@"
