#!/usr/bin/env bash
# The window's texts whole at 96, 120, 144 and 192 DPI, started there and
# moved there, in a prefix as Debian's Wine makes one for a user: without
# Wine's own fonts, so that fontconfig's Liberation Sans stands in for
# "MS Sans Serif" and draws lines wider than its metrics say. In an English
# and in a Russian locale, each in a session of its own.
# Usage: plain_prefix_check.sh VEMTARO_TESTS.exe BUILD-DIR LOCALE-DIR
set -euo pipefail
tests_exe=$1
build_dir=$2
locale_dir=$3
here=$(dirname "$(realpath "$0")")
[ -n "${VEMTARO_WINE_SESSION:-}" ] || { echo "run through tests/win32/wine-session.sh" >&2; exit 2; }

status=0
for locale in C.UTF-8 ru_RU.UTF-8; do
  echo "== a plain prefix, locale $locale"
  VEMTARO_WINE_PREFIX="$build_dir/wineprefix-plain" VEMTARO_PREFIX_KIND=plain LC_ALL=$locale LOCPATH="$locale_dir" \
    bash "$here/wine-session.sh" "$build_dir" \
    wine "$tests_exe" --gtest_filter='Dpi.EveryTextIsWholeAtEveryDpi:DpiAtStart.*' </dev/null || status=1
done
exit "$status"
