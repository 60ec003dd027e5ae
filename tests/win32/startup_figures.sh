#!/usr/bin/env bash
# Start-up under Wine, the program against a bare window of the same size:
# the time from starting the process to its window on screen, and the peak
# memory of the process then; the median of RUNS starts of each.
# Usage (in a wine-session.sh session): startup_figures.sh Vemtaro.exe bare_window.exe [RUNS]
set -euo pipefail
runs=${3:-11}

measure() { # EXE CAPTION: prints "milliseconds kibibytes"
  local exe=$1 caption=$2 start pid window="" elapsed peak
  start=$(date +%s%N)
  wine "$exe" &
  pid=$!
  until window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1) && [ -n "$window" ]; do
    sleep 0.005
  done
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  # wine execs the loader, which becomes the Windows process: the same pid.
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  wine taskkill /im "$(basename "$exe")" >/dev/null 2>&1
  wait "$pid" || true
  echo "$elapsed $peak"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for kind in program bare; do
  if [ "$kind" = program ]; then exe=$1 caption="Зольмарин"; else exe=$2 caption="Bare"; fi
  measure "$exe" "$caption" >/dev/null # warm the file cache and Wine
  : >"/tmp/startup-$kind"
  for _ in $(seq "$runs"); do measure "$exe" "$caption" >>"/tmp/startup-$kind"; done
  echo "$kind: $(cut -d' ' -f1 "/tmp/startup-$kind" | median) ms, $(cut -d' ' -f2 "/tmp/startup-$kind" | median) KiB peak"
done
