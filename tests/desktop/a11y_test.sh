#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the accessibility bus and from the keyboard alone: a D-Bus session of the
# test's own brings the AT-SPI bus with it, and accessibility_test.py reads the tree and the
# events there and types with xdotool. Without a window manager, then under openbox.
# Usage: xvfb-run -s -ac a11y_test.sh PROGRAM_FOLDER
set -euo pipefail
source "$(dirname "$0")/x11_windows.sh"
built=${1:?usage: a11y_test.sh PROGRAM_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
use_leak_rules "$work"
window_manager=
cleanup() {
  [[ -z $window_manager ]] || kill "$window_manager" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# Debian's python3-pyatspi is for the system's Python, whatever else is first on the path.
python=/usr/bin/python3

dbus-run-session -- "$python" "$here/accessibility_test.py" "$built" "bare X"

openbox --sm-disable &
window_manager=$!
wait_until 20 eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || fail "openbox did not start"
dbus-run-session -- "$python" "$here/accessibility_test.py" "$built" openbox
