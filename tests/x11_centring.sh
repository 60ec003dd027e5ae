#!/usr/bin/env bash
# The real program under a real window manager (openbox) on a private X
# server: the window's frame is centred on the screen at every start,
# - each time right after a new window manager has started,
# - when the window manager starts after the window is up,
# - under one that has been running for a while,
# - and with busy loops competing for the processors,
# and a message box's frame is centred too, the box titled with the
# executable's name. A frame is checked where it lies once nothing moves any
# more, and must agree with the _NET_FRAME_EXTENTS that the window publishes.
# Where the window manager was up first, the window must also not move once
# it is mapped: it is placed before, from the frame the manager will give it,
# and a later move would race with the framing.
# Usage: x11_centring.sh PROGRAM CLOSER WINDOW-INFO WINDOW-MOVES [STARTS-PER-ROUND]
set -euo pipefail
program=$1
closer=$2
window_info=$3
window_moves=$4
starts=${5:-5}
test_name=x11_centring
. "$(dirname "$0")/x11_lib.sh"

total=0
off=()

# Watches the next window mapped with this name for moves, in the background.
moves_pid=
watch_moves() {
  "$window_moves" "$1" 1 >"$work/moves" 2>&1 &
  moves_pid=$!
  started_pids+=("$moves_pid")
  for _ in $(seq 200); do
    grep -q '^watching$' "$work/moves" && return 0
    sleep 0.05
  done
  fail "the move watcher did not start: $(cat "$work/moves")"
}

# Checks that a window's frame is centred, and when it was watched, that it
# did not move once mapped. A window that fails is reported at the end with
# the others, so that one run shows every start.
record() {
  local label=$1 what=$2 window=$3 result moves= faults=
  total=$((total + 1))
  if result=$(check_frame_centred "$what" "$window"); then
    result="centred, frame at $result"
  else
    faults=$result
  fi
  if [ -n "$moves_pid" ]; then
    wait "$moves_pid" || true
    forget_pid "$moves_pid"
    moves_pid=
    grep -q '^mapped' "$work/moves" || fail "the move watcher saw no mapping: $(cat "$work/moves")"
    moves=$(grep '^moved' "$work/moves" | tr '\n' ' ' || true)
    if [ -n "$moves" ]; then
      moves="$(grep '^mapped' "$work/moves"), then $moves"
      result="$result; $moves"
      faults="${faults:+$faults; }$moves"
    fi
  fi
  [ -z "$faults" ] || off+=("$label: $faults")
  echo "$label: $result"
}

# Starts the program and records its window; with "watched" its moves too.
start_and_record() {
  [ "${2:-}" = watched ] && watch_moves "$caption"
  start_program "$program"
  window=$(wait_for_window "$caption")
  record "$1" "the window" "$window"
}

start_x_server

# A new window manager each time, the program started as soon as it is up.
for i in $(seq "$starts"); do
  start_window_manager
  start_and_record "just after the window manager started, start $i" watched
  kill_program
  stop_window_manager
done

# A window manager that starts when the window is already up frames it
# where it stands: the window then places itself once more.
for i in $(seq 2); do
  start_program "$program"
  window=$(wait_for_window "$caption")
  start_window_manager
  record "the window manager started after the window, start $i" "the window" "$window"
  kill_program
  stop_window_manager
done

start_window_manager
for i in $(seq "$starts"); do
  start_and_record "window manager running, start $i" watched
  kill_program
done

# Busy loops on every processor and one more, ended when the round is over.
busy=()
for _ in $(seq $(($(nproc) + 1))); do
  (while :; do :; done) &
  busy+=($!)
  started_pids+=($!)
done
for i in $(seq "$starts"); do
  start_and_record "under load, start $i" watched
  kill_program
done
for pid in "${busy[@]}"; do
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  forget_pid "$pid"
done

# A bad entry brings up the box: it is centred on the screen with its frame,
# and titled with the executable's name, as the window's own name says.
# The window is moved towards the screen's corner first, as a user may: the
# box is centred on the screen, not over its owner.
start_and_record "the window before the box" watched
xdotool windowmove "$window" 50 50
read -r x y _ <<<"$(settled_place "$window")"
[ "$x $y" = "50 50" ] || fail "the window did not move to 50 50: it is at $x $y"
keys Tab Tab ctrl+a # from the button: the ball count, then the entry
type_text '3 2 1'
watch_moves "$box_title"
keys Tab Tab space # edtIndex, then the button
box=$(wait_for_window "$box_title")
title=$(window_name "$box")
[ "$title" = "$box_title" ] || fail "the box is titled '$title'"
echo "the box is titled $title"
record "the box" "the box" "$box"
keys Return
wait_for_window_gone "$box_title"
close_program "$closer" "$window"

if [ ${#off[@]} -gt 0 ]; then
  printf '  %s\n' "${off[@]}" >&2
  fail "${#off[@]} of $total windows were off-centre or moved once mapped"
fi
echo "all $total windows centred"
