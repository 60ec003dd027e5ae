# Helpers for the tests that run the real program on a private X server.
# Source it; it sets an EXIT trap that ends every process started through it
# (by its own process id, nothing else) and removes its scratch folder.
# Every wait here is bounded, so a fault fails the test rather than hanging it.

caption='Зольмарин'
box_title='Vemtaro'
screen_width=1024
screen_height=768

work=$(mktemp -d)
started_pids=()
x11_cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap x11_cleanup EXIT

fail() { echo "${test_name:-x11}: $*" >&2; exit 1; }

# Forgets a process that has ended or was ended on purpose.
forget_pid() {
  local pid=$1 kept=() p
  for p in "${started_pids[@]}"; do
    [ "$p" = "$pid" ] || kept+=("$p")
  done
  started_pids=("${kept[@]}")
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
start_x_server() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  started_pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  # Keys go to the focused window only: the pointer rests off every window, so
  # that the root's focus-follows-pointer cannot hand them to the program.
  # (Without -noreset the server would reset, and put the pointer back in the
  # middle, whenever its last client leaves.)
  xdotool mousemove 0 0
  [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "0 0 " ] ||
    fail "the pointer did not move off the screen's middle"
}

# The window that the running window manager names as its own, once it
# manages the screen and has published what it supports. The window names
# itself too; one left behind by a window manager that has ended does not.
window_manager_check() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$check" ] || return 0
  xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" && echo "$check"
  return 0
}

# Starts openbox on the server and waits until it runs.
# Its own placement would centre a window that asks for no place on an empty
# screen; here it puts such a window in the top left corner, so that only the
# program's own placement can centre it.
wm_pid=
start_window_manager() {
  mkdir -p "$work/home/config/openbox"
  cat >"$work/home/config/openbox/rc.xml" <<'CONFIG'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
</openbox_config>
CONFIG
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" \
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  wm_pid=$!
  started_pids+=("$wm_pid")
  for _ in $(seq 200); do
    [ -n "$(window_manager_check)" ] && return 0
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    sleep 0.05
  done
  fail "openbox did not take the screen"
}

stop_window_manager() {
  [ -n "$wm_pid" ] || return 0
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  forget_pid "$wm_pid"
  wm_pid=
  # Its check window goes with its connection; the next one must not be
  # taken as ready before it has published its own.
  for _ in $(seq 100); do
    [ -z "$(window_manager_check)" ] && break
    sleep 0.05
  done
  [ -z "$(window_manager_check)" ] || fail "the window manager's check outlived it"
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
}

# Starts the program; sets program_pid.
program_pid=
start_program() {
  env -u QT_QPA_PLATFORM "$1" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
}

# Prints the id of the visible window with exactly this name, waiting for it.
wait_for_window() {
  local name=$1 window=
  for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null &&
      fail "the program ended early: $(cat "$work/program.log")"
    sleep 0.05
  done
  fail "no window named $name appeared; named so but not shown: $(xdotool search --name "^${name}\$" 2>/dev/null | tr '\n' ' ')"
}

# Waits until no visible window has this name.
wait_for_window_gone() {
  for _ in $(seq 200); do
    [ -z "$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null || true)" ] && return 0
    sleep 0.05
  done
  fail "the window named $1 did not go away"
}

# Closes the program's window the way a close button does; it must then end
# by itself, with status 0.
close_program() {
  local closer=$1 window=$2 status=0
  "$closer" "$window" || fail "could not ask the window to close"
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end when its window was closed"
  wait "$program_pid" || status=$?
  forget_pid "$program_pid"
  program_pid=
  [ "$status" -eq 0 ] || fail "the program exited with $status: $(cat "$work/program.log")"
}

# Ends the program without asking.
kill_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  forget_pid "$program_pid"
  program_pid=
}

# Where the window lies, from x11_window_info (its path in $window_info):
# "client-x y width height  outer-x y width height  extents" (see there).
where_is() { "$window_info" "$1"; }

# Waits until the window has kept still for half a second (a late move would
# come in that time), then prints where it is.
settled_place() {
  local window=$1 last now
  last=$(where_is "$window")
  for _ in $(seq 20); do
    sleep 0.5
    now=$(where_is "$window")
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$last"
}

# The screen's work area as the window manager publishes it, or the screen.
work_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | cut -d, -f1-4 | tr , ' ')
  echo "${area:-0 0 $screen_width $screen_height}"
}

# Succeeds when the rectangle "x y width height" is centred on the work area
# within a pixel (an odd difference cannot be split evenly).
is_centred() {
  local x y w h ax ay aw ah dx dy
  read -r x y w h <<<"$1"
  read -r ax ay aw ah <<<"$(work_area)"
  dx=$((2 * (x - ax) + w - aw))
  dy=$((2 * (y - ay) + h - ah))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# Succeeds when the window is framed, its frame agrees with the extents it
# publishes, and that frame is centred; else says where it is.
check_frame_centred() {
  local what=$1 window=$2 cx cy cw ch ox oy ow oh left right top bottom frame
  read -r cx cy cw ch ox oy ow oh left right top bottom <<<"$(settled_place "$window")"
  frame="$ox $oy $ow $oh"
  [ "$left" != none ] || { echo "$what has no frame extents; it lies at $frame"; return 1; }
  [ "$frame" = "$((cx - left)) $((cy - top)) $((cw + left + right)) $((ch + top + bottom))" ] ||
    { echo "$what: frame at $frame, but its extents $left $right $top $bottom around $cx $cy $cw $ch disagree"; return 1; }
  is_centred "$frame" || { echo "$what is off-centre: frame at $frame on the area $(work_area)"; return 1; }
  echo "$frame"
}

# Types keys with real X input (XTEST), to whichever window has the focus.
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }

# Copies the focused line edit's text (select all, copy) and prints what the
# clipboard then holds, waiting for it to become what is expected.
copy_field() {
  local expected=$1 got=
  keys ctrl+a ctrl+c
  for _ in $(seq 40); do
    got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$expected" ] && break
    sleep 0.05
  done
  printf '%s' "$got"
}

# The window's name as both properties give it; fails when they differ.
window_name() {
  local window=$1 wm net
  wm=$(xprop -id "$window" WM_NAME | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p')
  net=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  [ "$wm" = "$net" ] || fail "WM_NAME says '$wm', _NET_WM_NAME says '$net'"
  printf '%s' "$net"
}
