#!/usr/bin/env bash
# The real program on a private X server with no window manager, driven by
# real X key presses, which reach only the window that holds the X focus:
# - Space right at the start runs the Get command, so the window took the
#   focus by itself;
# - a bad entry brings up the message box, titled with the executable's name;
# - once Enter has closed the box, the keys reach the window again.
# Fields are read back by copying them to the clipboard with Ctrl+A, Ctrl+C.
# Usage: x11_keyboard.sh PROGRAM CLOSER
set -euo pipefail
program=$1
closer=$2
test_name=x11_keyboard
. "$(dirname "$0")/x11_lib.sh"

start_x_server
start_program "$program"
window=$(wait_for_window "$caption")

# The focus starts on the button: Space runs the command on the entry 1 2 3.
keys space
keys shift+Tab # back round the focus order to edtIndex
index=$(copy_field 1)
[ "$index" = 1 ] || fail "Space at the start did not give index 1 (the index field holds '$index')"
echo "Space at the start: index 1"

# From edtIndex: Tab wraps to the button, then the ball count, then the entry.
keys Tab Tab Tab ctrl+a
type_text '3 2 1'
keys Tab Tab space # edtIndex, then the button
box=$(wait_for_window "$box_title")
title=$(window_name "$box")
[ "$title" = "$box_title" ] || fail "the box is titled '$title'"
echo "a bad entry: a box titled $title"

keys Return
wait_for_window_gone "$box_title"

# The keys after the box: a new entry, the command, and the index read back.
keys Tab Tab ctrl+a # from the button: the ball count, then the entry
type_text '34 35 36'
keys Tab Tab space shift+Tab
index=$(copy_field 7140)
[ "$index" = 7140 ] || fail "keys after the box did not reach the window (the index field holds '$index')"
echo "after the box: the entry 34 35 36 gives index 7140"

close_program "$closer" "$window"
echo "closed cleanly"
