#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX ready for the tests, unless it already is:
# Wine's own fonts copied in, and settings that keep runs fast and hang-free.
# With VEMTARO_PREFIX_KIND=plain, a prefix as Debian's Wine makes one for a
# user instead: no fonts copied in, so that "MS Sans Serif" is missing and
# fontconfig's fonts stand in for it, and only the settings that keep runs
# hang-free.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
kind=${VEMTARO_PREFIX_KIND:-test}
case "$kind" in
  test) settings="$here/prefix-settings.reg" ;;
  plain) settings="$here/plain-prefix-settings.reg" ;;
  *) echo "make-prefix.sh: no prefix of kind $kind" >&2; exit 2 ;;
esac
marker="$WINEPREFIX/vemtaro-prefix-ready"

if [ -f "$marker" ] && cmp -s "$marker" "$settings"; then
  exit 0
fi

wineboot -i >/dev/null 2>&1
wineserver -w
if [ "$kind" = test ]; then
  # Debian's Wine does not load the fonts it ships from /usr/share/wine/fonts;
  # without them "MS Sans Serif" and Marlett fall back to Liberation Sans.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
wineserver -w
cp "$settings" "$marker"
