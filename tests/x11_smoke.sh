#!/usr/bin/env bash
# Starts the real program on a private X server: its window must map with its
# caption and fixed size, and closing it must end the program cleanly.
# Usage: x11_smoke.sh PROGRAM CLOSER [SCREENSHOT.png]
# With a screenshot path it also presses Space, which runs the Get command on
# the initial entry, and saves a picture of the window.
set -euo pipefail
program=$1
closer=$2
screenshot=${3:-}
caption='Зольмарин'

work=$(mktemp -d)
server_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "x11 smoke: $*" >&2; exit 1; }

# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

env -u QT_QPA_PLATFORM "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window captioned $caption appeared"

info=$(xwininfo -id "$window")
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not mapped"
grep -q 'Width: 409' <<<"$info" || fail "the window is not 409 wide: $info"
grep -q 'Height: 227' <<<"$info" || fail "the window is not 227 high: $info"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 409 by 227' <<<"$hints" || fail "the window can shrink: $hints"
grep -q 'maximum size: 409 by 227' <<<"$hints" || fail "the window can grow: $hints"
echo "window $window: $caption, 409 x 227, fixed size"

if [ -n "$screenshot" ]; then
  xdotool key space
  sleep 0.5
  import -window "$window" "$screenshot"
  echo "saved $screenshot"
fi

"$closer" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end when its window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program exited with $status: $(cat "$work/program.log")"
echo "closed cleanly"
