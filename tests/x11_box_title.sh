#!/usr/bin/env bash
# Starts PROGRAM on a private X server, makes it show a message box with real
# X input (an entry that is not a number, then a click on «Получить»), and
# prints the box's title.
# Usage: x11_box_title.sh PROGRAM
set -euo pipefail
program=$1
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

fail() { echo "x11 box title: $*" >&2; exit 1; }

# Waits until a visible window named exactly $1 exists and prints its id.
wait_for_window() {
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
    sleep 0.1
  done
  return 1
}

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
window=$(wait_for_window "$caption") || fail "no window captioned $caption appeared"
windows_before=$(xdotool search --onlyvisible --name '.' 2>/dev/null | sort)

# Points in the window's own coordinates: the combination field, then the button.
xdotool mousemove --window "$window" 300 50 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type x
xdotool mousemove --window "$window" 141 140 click 1

# The box is the visible window that was not there before.
box=
for _ in $(seq 100); do
  box=$(comm -13 <(echo "$windows_before") \
                 <(xdotool search --onlyvisible --name '.' 2>/dev/null | sort) | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box appeared"
xdotool getwindowname "$box"
