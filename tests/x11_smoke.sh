#!/usr/bin/env bash
# Starts the real program on a private X server: its window must map with its
# caption and fixed size, centred on the screen, and closing it must end the
# program cleanly.
# Usage: x11_smoke.sh PROGRAM CLOSER [SCREENSHOT.png]
# With a screenshot path it also presses Space, which runs the Get command on
# the initial entry, and saves a picture of the window.
set -euo pipefail
program=$1
closer=$2
screenshot=${3:-}
test_name='x11 smoke'
. "$(dirname "$0")/x11_lib.sh"

start_x_server
start_program "$program"
window=$(wait_for_window "$caption")

info=$(xwininfo -id "$window")
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not mapped"
grep -q 'Width: 409' <<<"$info" || fail "the window is not 409 wide: $info"
grep -q 'Height: 227' <<<"$info" || fail "the window is not 227 high: $info"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 409 by 227' <<<"$hints" || fail "the window can shrink: $hints"
grep -q 'maximum size: 409 by 227' <<<"$hints" || fail "the window can grow: $hints"
echo "window $window: $caption, 409 x 227, fixed size"

# With no window manager there is no frame: the window itself is centred.
place=$(awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y, 409, 227}' <<<"$info")
is_centred "$place" || fail "the window is off-centre: it lies at $place"
echo "centred at $place"

if [ -n "$screenshot" ]; then
  keys space
  sleep 0.5
  import -window "$window" "$screenshot"
  echo "saved $screenshot"
fi

close_program "$closer" "$window"
echo "closed cleanly"
