#!/usr/bin/env bash
# scripts/install-deps.sh run by a user rather than root, packages missing: it asks sudo for them
# (a stand-in here, which notes what it is asked and grants it or not), saying first why and
# which; where sudo is absent or refuses, it names the apt-get line to run as root and fails.
# apt-get never runs as the user. What is installed is dpkg-query's stand-in's answer, set by the
# test, so that what is missing is known beforehand. Run as root, the test runs the script as nobody (skipped where
# privileges cannot be dropped), and checks that as root the script still calls apt-get itself.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../e2e/skip.sh"
command -v setsid >/dev/null || skip_setup "no setsid"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/home" "$work/log" "$work/system" "$work/sudo-grants" "$work/sudo-refuses"
chmod 700 "$work/home"
# A copy the user can reach wherever the tree is (under /root, say).
cp "$(dirname "$0")/../../scripts/install-deps.sh" "$work/"

as_user=()
if ((EUID == 0)); then
  command -v setpriv >/dev/null || skip_setup "no setpriv to run as a user"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  { chown 65534:65534 "$work/home" "$work/log" && "${as_user[@]}" test -r "$work/install-deps.sh"; } \
    2>/dev/null || skip_setup "cannot drop privileges here (setpriv to uid 65534)"
fi

# The machine's commands without sudo (the first of a name on the path), and apt-get replaced by
# a stand-in that notes any call.
shopt -s nullglob
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  files=("$dir"/*)
  ((${#files[@]})) || continue
  ln -s "${files[@]}" "$work/system/" 2>/dev/null || true
done
shopt -u nullglob
rm -f "$work/system/sudo" "$work/system/apt-get" "$work/system/dpkg-query"
cat >"$work/system/apt-get" <<EOF
#!/bin/sh
echo "uid \$(id -u): apt-get \$*" >>"$work/log/apt-get"
[ "\$(id -u)" = 0 ] || exit 100
EOF
# dpkg-query's stand-in answers the script's one question (-W with a format of the qualified name,
# the name and the status) as dpkg does: every package installed but those $work/missing lists,
# a line each, NAME and "not-installed" (a package dpkg knows, not installed) or "unknown" (one it
# never saw: no line, and a failure).
cat >"$work/system/dpkg-query" <<EOF
#!/bin/sh
[ "\$1" = -W ] && [ "\$2" = '-f=\${binary:Package} \${Package} \${Status}\n' ] ||
  { echo "dpkg-query stand-in: unexpected question: \$*" >&2; exit 2; }
shift 2
status=0
for p in "\$@"; do
  case \$(sed -n "s/^\$p //p" "$work/missing") in
    unknown) echo "dpkg-query: no packages found matching \$p" >&2; status=1 ;;
    not-installed) echo "\$p \$p unknown ok not-installed" ;;
    *) echo "\$p:amd64 \$p install ok installed" ;;
  esac
done
exit \$status
EOF
# sudo's stand-ins note each request, one a line, and grant it (doing nothing) or refuse it.
for answer in grants refuses; do
  cat >"$work/sudo-$answer/sudo" <<EOF
#!/bin/sh
echo "\$*" >>"$work/log/sudo"
[ $answer = grants ] || { echo "sudo: a password is required" >&2; exit 1; }
EOF
done
chmod 755 "$work"/system/apt-get "$work"/system/dpkg-query "$work"/sudo-*/sudo

# run SUDO_DIR [PACKAGE...]: the script as the user (as root with SUDO_DIR "root"), with no
# terminal and an environment of its own, SUDO_DIR first on its path; sets status, out (both
# streams), asked (sudo's requests) and apt (apt-get's calls).
run() {
  local path=$work/system user=("${as_user[@]}")
  case $1 in
    root) user=() ;;
    "") ;;
    *) path=$1:$path ;;
  esac
  shift
  rm -f "$work"/log/*
  status=0
  out=$(cd "$work" && timeout 60 setsid -w "${user[@]}" env -i PATH="$path" HOME="$work/home" \
    LANG=C.UTF-8 "$work/install-deps.sh" "$@" </dev/null 2>&1) || status=$?
  asked=$(cat "$work/log/sudo" 2>/dev/null || true)
  apt=$(cat "$work/log/apt-get" 2>/dev/null || true)
}

absent=(dial-test-absent-one dial-test-absent-two) # in no archive: never installed
# missing PACKAGE HOW...: what dpkg-query's stand-in reports missing, besides the absent ones.
missing() {
  printf '%s unknown\n' "${absent[@]}" >"$work/missing"
  (($#)) && printf '%s %s\n' "$@" >>"$work/missing"
  chmod 644 "$work/missing"
}
missing
# names_absent TEXT PART: a line of TEXT holds PART and names every absent package.
names_absent() {
  local line a
  while read -r line; do
    [[ "$line" == *"$2"* ]] || continue
    for a in "${absent[@]}"; do [[ " ${line//[^a-z0-9-]/ } " == *" $a "* ]] || continue 2; done
    return 0
  done <<<"$1"
  return 1
}

# sudo on the path: none, one that refuses (a password needed, no terminal to type it), one that
# grants. Without a terminal, sudo is only ever asked not to prompt.
for sudo in absent refuses grants; do
  sudo_dir=$work/sudo-$sudo
  [[ $sudo == absent ]] && sudo_dir=""
  run "$sudo_dir" "${absent[@]}"
  what="sudo $sudo"
  [[ -z "$apt" ]] || fail "$what: apt-get ran as the user: $apt"
  if [[ $sudo == grants ]]; then
    ((status == 0)) || fail "$what: status $status: $out"
  else
    ((status != 0)) || fail "$what: status 0 though nothing could be installed: $out"
    names_absent "$out" "apt-get install " ||
      fail "$what: no 'apt-get install ${absent[*]}' line to run as root: $out"
  fi
  if [[ $sudo == absent ]]; then
    [[ -z "$asked" ]] || fail "$what: asked sudo: $asked"
    continue
  fi
  # Said first, on one line: why root is needed, and for which packages.
  names_absent "$out" sudo ||
    fail "$what: no line saying sudo is asked for ${absent[*]}: $out"
  [[ -n "$asked" ]] || fail "$what: sudo not asked"
  ! grep -Evq "^(-n|--non-interactive) " <<<"$asked" ||
    fail "$what: sudo may prompt with no terminal: $asked"
  if [[ $sudo == grants ]]; then
    grep -q "apt-get update" <<<"$(head -n 1 <<<"$asked")" ||
      fail "$what: the package lists not updated first: $asked"
    names_absent "$(tail -n 1 <<<"$asked")" "apt-get install " ||
      fail "$what: sudo not asked to install ${absent[*]}: $asked"
  fi
done

# Nothing missing: nothing asked, nothing said.
run "$work/sudo-grants"
((status == 0)) || fail "nothing missing: status $status: $out"
[[ -z "$asked" && -z "$out" ]] || fail "nothing missing, yet: $out; sudo asked: $asked"

# Two of the script's own packages missing, one known to dpkg and one not: sudo is asked for those
# two alone, in the script's order.
missing grim unknown xclip not-installed
run "$work/sudo-grants"
((status == 0)) || fail "two missing: status $status: $out"
expect_asked="-n flock /var/lock/dial-install-deps apt-get update -qq -o DPkg::Lock::Timeout=600
-n DEBIAN_FRONTEND=noninteractive flock /var/lock/dial-install-deps apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 xclip grim"
[[ "$asked" == "$expect_asked" ]] || fail "two missing: sudo asked '$asked', not '$expect_asked'"
missing

# As root the script calls apt-get itself, as on a fresh machine: the lists, then the packages.
if ((EUID == 0)); then
  run root "${absent[@]}"
  ((status == 0)) || fail "as root: status $status: $out"
  [[ -z "$asked" ]] || fail "as root: asked sudo: $asked"
  grep -q "^uid 0: apt-get update" <<<"$(head -n 1 <<<"$apt")" ||
    fail "as root: apt-get update not run first: $apt"
  names_absent "$(tail -n 1 <<<"$apt")" "uid 0: apt-get install " ||
    fail "as root: apt-get not asked to install ${absent[*]}: $apt"
fi
echo "install-deps.sh as a user: ok"
