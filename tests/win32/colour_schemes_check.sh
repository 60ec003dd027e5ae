#!/usr/bin/env bash
# The window under desktop colour schemes other than the default, each set in
# the prefix as the Control Panel sets it before the program starts: a
# high-contrast black one and a dark one. The colour tests of the suite run in
# each, and the prefix gets its own colours back at the end.
# Usage: colour_schemes_check.sh VEMTARO_TESTS.exe
set -Eeuo pipefail
# A step that fails says which, rather than ending the check in silence.
trap 'echo "colour_schemes_check.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
tests_exe=$1
[ -n "${VEMTARO_WINE_SESSION:-}" ] || { echo "run through tests/win32/wine-session.sh" >&2; exit 2; }

key='HKCU\Control Panel\Colors'
# What SetSysColors sets lives in Wine's volatile copy until its server ends,
# and is read before the registry's: the colour tests of the suite set some.
volatile_key='HKCU\Software\Wine\Temporary System Parameters\Control Panel\Colors'
names=(ButtonFace ButtonText Window WindowText)

# Wine's reg, tried again once when it fails: once, late in a long session,
# this check ended in silence before its first scheme, where only reg calls
# run. (A delete may fail, for a value not set, and is not tried again.)
reg() {
  wine reg "$@" 2>/dev/null || { sleep 1; wine reg "$@" 2>/dev/null; }
}

# Empty for a value that is not set.
value_of() {
  { reg query "$key" /v "$1" || true; } | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

declare -A previous
for name in "${names[@]}"; do
  previous[$name]=$(value_of "$name")
done
restore() {
  for name in "${names[@]}"; do
    if [ -n "${previous[$name]}" ]; then
      reg add "$key" /v "$name" /t REG_SZ /d "${previous[$name]}" /f >/dev/null
    else
      wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
  wine reg delete "$volatile_key" /f >/dev/null 2>&1 || true
}
trap restore EXIT

# Usage: run_in_scheme NAME FACE BUTTON-TEXT WINDOW WINDOW-TEXT, each "r g b".
run_in_scheme() {
  local scheme=$1
  shift
  local values=("$@")
  for i in "${!names[@]}"; do
    reg add "$key" /v "${names[$i]}" /t REG_SZ /d "${values[$i]}" /f >/dev/null
  done
  wine reg delete "$volatile_key" /f >/dev/null 2>&1 || true
  echo "== $scheme: ButtonFace ${values[0]}, WindowText ${values[3]}"
  VEMTARO_EXPECTED_BUTTON_FACE="${values[0]}" wine "$tests_exe" \
    --gtest_filter='Colours.EveryTextIsReadableUnderTheDesktopsColours:FormDesign.IndexField*' </dev/null
}

run_in_scheme "high-contrast black" "0 0 0" "255 255 255" "0 0 0" "255 255 255"
run_in_scheme "dark" "32 32 32" "230 230 230" "25 25 25" "230 230 230"
