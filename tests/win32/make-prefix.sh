#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX ready for the tests, unless it already is:
# Wine's own fonts copied in, and settings that keep runs fast and hang-free.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
marker="$WINEPREFIX/vemtaro-prefix-ready"
settings="$here/prefix-settings.reg"

if [ -f "$marker" ] && cmp -s "$marker" "$settings"; then
  exit 0
fi

wineboot -i >/dev/null 2>&1
wineserver -w
# Debian's Wine does not load the fonts it ships from /usr/share/wine/fonts;
# without them "MS Sans Serif" and Marlett fall back to Liberation Sans.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
wineserver -w
cp "$settings" "$marker"
