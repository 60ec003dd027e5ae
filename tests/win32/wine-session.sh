#!/usr/bin/env bash
# Runs a command in a private Windows session: a Wine prefix kept in the build
# folder, a private Xvfb display and one wineserver that lives for the whole
# command. The command's exit status is this script's.
# Usage: wine-session.sh BUILD-DIR COMMAND [ARG...]
# VEMTARO_WINE_PREFIX names another prefix, and VEMTARO_PREFIX_KIND=plain makes
# it as Wine makes one for a user (see make-prefix.sh).
set -euo pipefail

build_dir=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")

export WINEPREFIX="${VEMTARO_WINE_PREFIX:-$build_dir/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko: the program needs neither, and asking for them hangs.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
export VEMTARO_WINE_SESSION=1
# The prefix's web browser (see prefix-settings.reg).
export PATH="$here/browser:$PATH"

cleanup() {
  local status=$?
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${keep_alive_pid:-}" ] && wait "$keep_alive_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  [ -n "${scratch:-}" ] && rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT

scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "wine-session.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"
# Where the prefix's web browser writes the addresses it is given.
export VEMTARO_BROWSER_LOG="$scratch/browser.log"

# The prefix is made once per build folder: it takes seconds and 700 MB.
bash "$here/make-prefix.sh"

# One server for everything. Wine's helper processes (services, the desktop)
# start here, before the command, so that they hold none of its pipes: the
# keep-alive asks for the desktop and then keeps the server busy until the end.
wineserver -p
keep_alive="$build_dir/tests/win32/keep_alive.exe"
if [ -f "$keep_alive" ]; then
  wine "$keep_alive" </dev/null >/dev/null 2>&1 &
  keep_alive_pid=$!
  wine "$keep_alive" --once </dev/null >/dev/null 2>&1
else
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
fi

set +e
"$@"
status=$?
set -e
exit "$status"
