#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies named, unpacked into an empty root, and
# one program started from the installed path.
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
w=$(window "Les bases")
"$wm_close" "$w"
until_true 20 exited "$pid" || true
wait "$pid" || fail "the installed dialbare did not end cleanly"
echo "package: ok"
