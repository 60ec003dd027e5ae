#!/usr/bin/env bash
# The README's Windows picture: the program under Wine as it opens, with the
# focus on «Получить».
# Usage (in a wine-session.sh session): screenshot.sh Vemtaro.exe OUTPUT.png
set -euo pipefail
program=$1
output=$2
caption="Зольмарин"

wine "$program" &
pid=$!
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "screenshot.sh: no window" >&2; kill "$pid"; exit 1; }
sleep 2 # Wine puts a window's contents on screen in its own time

eval "$(xdotool getwindowgeometry --shell "$window")"
# From the screen: the window's own contents, as X keeps them, lag behind.
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
wine taskkill /im "$(basename "$program")" >/dev/null 2>&1
wait "$pid"
echo "wrote $output"
