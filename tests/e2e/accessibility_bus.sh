# The preamble of the tests that read the programs as a screen reader does (source it first):
# an X server with a window manager, and the accessibility bus of the test's own session with the
# toolkit's bridge on it; skipped without the bus's launcher or pyatspi. The launcher is the
# first of `pids`.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  skip_setup "no accessibility bus or pyatspi"
with_window_manager

"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
