#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies named, unpacked into an empty root, and
# programs started from the installed path: one closed, and the alarm's, whose notification names
# the installed desktop entry and icon.
source "$(dirname "$0")/common.sh"
build_dir=${2:?usage: $0 BIN_DIR BUILD_DIR WM_CLOSE}
wm_close=${3:?usage: $0 BIN_DIR BUILD_DIR WM_CLOSE}

work=$(mktemp -d)
at_exit 'rm -rf "$work"'
(cd "$build_dir" && cpack -B "$work" >/dev/null) || fail "cpack"
deb=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6 qt6-qpa-plugins qt6-wayland \
              fonts-liberation qt6-translations-l10n libcanberra0 sound-theme-freedesktop; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/dialbare usr/bin/dialwake usr/share/applications/dialwake.desktop \
         usr/share/metainfo/localhost.dial.clocks.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/dial.svg usr/share/icons/hicolor/48x48/apps/dial.png; do
  [[ -e "$root/$f" ]] || fail "missing from the package: /$f"
done

# The version is the project's, in the package and in the manual.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
expect_eq "$(dpkg-deb -f "$deb" Version)" "$version" "package version"
for program in "${programs[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  [[ -e "$page" ]] || fail "no manual page for $program"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "the manual page warns: $warnings"
  [[ "$(MANWIDTH=80 man -l "$page" 2>/dev/null)" == *"dial $version"* ]] || fail "manual page version"
done
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries"
# lintian's errors fail the package; its warnings and notes are listed.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --fail-on error "$deb" || fail "lintian finds errors in the package"
else
  echo "no lintian: the package's policy is not checked"
fi

# Installed with cmake and removed as the README says, nothing is left behind.
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install"
[[ -x "$prefix/bin/dialwake" && -e "$prefix/share/man/man1/dialwake.1.gz" ]] || fail "installed files"
xargs -d '\n' rm -f <"$build_dir/install_manifest.txt"
left=$(find "$prefix" -type f)
[[ -z "$left" ]] || fail "left after removing the installed files: $left"

bin_dir=$root/usr/bin start dialbare
pid=${pids[-1]}
w=$(window "${caption[dialbare]}")
"$wm_close" "$w"
until_true 20 exited "$pid" || true
wait "$pid" || fail "the installed dialbare did not end cleanly"

# The installed alarm's notification, on a desktop whose data directories hold the package's
# (as /usr/share does once it is installed): its desktop entry one the package installs, its
# icon the theme's, by name, found there as a server finds it, and one of the programs' icons.
daemon=/usr/lib/notification-daemon/notification-daemon
if [[ -x "$daemon" ]]; then
  source "$(dirname "$0")/own_desktop.sh"
  at_exit 'stop_processes "${desktop[@]}"'
  export XDG_DATA_DIRS=$root/usr/share:/usr/share NO_AT_BRIDGE=1
  "$daemon" >/dev/null 2>&1 &
  desktop+=($!)
  until_true 10 served || fail "the notification server did not start"
  # Set at once, the alarm comes 20 to 30 s after the start.
  bin_dir=$root/usr/bin start dialwake "2002-03-05 10:15:30"
  pid=${pids[-1]}
  w=$(window_of "$pid" Alarme)
  # With the label it proposes: a label pasted would leave the clipboard's tool on this display.
  set_alarm "$w" "$pid"
  call=$(until_true 60 python3 "$(dirname "$0")/notify_calls.py" "$work/monitor" Alarme) ||
    fail "the installed dialwake's notification was not answered"
  IFS='|' read -r app icon _ _ _ hints _ <<<"${call#* }"
  expect_eq "$app|$icon" "dialwake|dial" "the installed notification's name and icon"
  [[ ,$hints, == *,desktop-entry=dialwake,* && -e $root/usr/share/applications/dialwake.desktop ]] ||
    fail "the installed notification names no installed desktop entry: $hints"
  # The entry gives the desktop the icon: no image of its own beside it.
  [[ $hints != *image-path* ]] || fail "the installed notification sends an image: $hints"
  file=$(python3 "$(dirname "$0")/notify_calls.py" --icon "$icon") ||
    fail "no icon '$icon' in the installed themes"
  [[ $file == "$root"/* ]] || fail "the icon $file is not the package's"
  ours=no
  for f in "$(dirname "$0")"/../../packaging/icons/dial-*.png "$(dirname "$0")"/../../packaging/dial.svg; do
    ! cmp -s "$file" "$f" || ours=yes
  done
  [[ $ours == yes ]] || fail "the installed icon $file is not one of the programs' icons"
  echo "installed notification: from $app, icon $icon ($file)"
  kill -TERM "$pid" # with its box open: ends as when its window is closed
  until_true 20 exited "$pid" || true
  wait "$pid" || fail "the installed dialwake did not end cleanly"
else
  echo "no notification-daemon: the installed notification's icon is not checked"
fi
echo "package: ok"
