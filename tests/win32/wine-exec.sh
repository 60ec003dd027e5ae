#!/usr/bin/env bash
# Runs one Windows executable under Wine: the emulator CTest uses for every
# Windows test. It refuses to run outside wine-session.sh, so that no test ever
# touches ~/.wine or a display it did not start.
#
# Now and then Wine fails to start a program at all: it ends at once, with a
# failing status and not a byte written. Such a run is tried once more, and
# says so; a program that fails on its own writes something, or fails again.
set -euo pipefail
if [ -z "${VEMTARO_WINE_SESSION:-}" ] || [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec.sh: run the Windows tests through tests/win32/wine-session.sh" >&2
  exit 2
fi
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  # Each stream passed on as it comes, and kept to tell whether anything came.
  exec 3> >(tee "$out")
  out_tee=$!
  exec 4> >(tee "$err" >&2)
  err_tee=$!
  status=0
  wine "$@" >&3 2>&4 || status=$?
  exec 3>&- 4>&-
  wait "$out_tee" "$err_tee" || true
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -eq 2 ]; then
    exit "$status"
  fi
  echo "wine-exec.sh: $1 ended with status $status before writing anything; starting it once more" >&2
done
