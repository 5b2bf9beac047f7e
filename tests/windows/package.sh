#!/usr/bin/env bash
# The Windows installer end to end: cpack makes it from this build, it installs silently into a
# Wine prefix of the test's own, and there the four programs must be, each with its icon and
# manifest in its resources, each with its Start menu shortcut, and the uninstaller registered;
# its silent uninstall must then take all of them away again.
#   package.sh CPACK BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../scripts/lib.sh"

cpack=$1
build=$(realpath "$2")
work=$(mktemp -d)
at_exit 'rm -rf "$work"'

# The installer, made as `cpack` makes it in the build folder but into the test's own folder.
"$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack could not make the installer" >&2; exit 1; }
installer=$work/packages/dial-setup.exe
[[ -f "$installer" ]] || { echo "FAIL: no $installer; cpack made: $(ls "$work/packages")" >&2; exit 1; }

export WINEPREFIX=$work/wine WINEDEBUG=-all
# No Mono or Gecko offered; no menu entries of the desktop's made from the shortcuts (Wine's
# winemenubuilder would write them into the user's home).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY # NSIS's silent mode opens no window
at_exit 'wineserver -k 2>/dev/null'
wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Dial"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Dial"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dial'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

installed() {
  local p
  for p in "${programs[@]}"; do
    [[ -f "$folder/$p.exe" && -f "$menu/$p.lnk" ]] || return 1
  done
  [[ -f "$folder/Uninstall.exe" ]]
}
wine "$installer" /S
until_true 60 installed || fail "not installed within 60 s: $(find "$drive" -path "*Dial*" | sed "s|$drive/||")"

for p in "${programs[@]}"; do
  exe=$folder/$p.exe
  [[ -f "$exe" ]] || continue
  # An icon group (the one Explorer and the shortcut show) and the manifest, as built.
  wrestool -l --type=14 "$exe" | grep -q . || fail "$p.exe has no icon"
  manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" | tr -d '\r')
  [[ "$manifest" == *'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'* ]] ||
    fail "$p.exe's manifest asks for no common controls 6"
  # The shortcut opens this program: a .lnk keeps its target's path.
  link=$menu/$p.lnk
  [[ -f "$link" ]] && ! grep -aq "Dial\\\\$p.exe" "$link" &&
    fail "the shortcut $p.lnk does not open $p.exe: $(grep -aoi '[a-z]:\\[[:print:]]*\.exe' "$link" | head -n 1)"
done
[[ -f "$menu/Uninstall.lnk" ]] || fail "no shortcut to the uninstaller in the Start menu"
wine reg query "$uninstall_key" /v UninstallString 2>/dev/null | grep -aq 'Dial\\Uninstall.exe' ||
  fail "the uninstaller is not registered under $uninstall_key"

# The uninstaller copies itself away and returns at once; its copy takes the files in its time.
gone() { [[ ! -e "$folder" && ! -e "$menu" ]]; }
wine "$folder/Uninstall.exe" /S
until_true 60 gone || fail "still there 60 s after the uninstall: $(find "$folder" "$menu" 2>/dev/null | sed "s|$drive/||")"
wineserver -w
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller is still registered"

((failures == 0)) || exit 1
echo "PASS: installed ${programs[*]} with their shortcuts, and uninstalled them"
