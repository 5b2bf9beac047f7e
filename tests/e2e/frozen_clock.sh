# The preamble of the tests that compare a clock's pixels at one frozen moment (source it first):
# an X server with a window manager, libfaketime (skipped without it), the file $moment for
# faked_time, rewritten to move or freeze the clocks, and a folder $shots for the pictures.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
with_window_manager

[[ -n "$(faketime_lib)" ]] || skip_setup "no libfaketime"
moment=$(mktemp)
shots=$(mktemp -d)
at_exit 'rm -rf "$moment" "$shots"'
