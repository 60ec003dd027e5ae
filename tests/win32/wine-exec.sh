#!/usr/bin/env bash
# Runs one Windows executable under Wine: the emulator CTest uses for every
# Windows test. It refuses to run outside wine-session.sh, so that no test ever
# touches ~/.wine or a display it did not start.
set -euo pipefail
if [ -z "${VEMTARO_WINE_SESSION:-}" ] || [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec.sh: run the Windows tests through tests/win32/wine-session.sh" >&2
  exit 2
fi
exec wine "$@"
