#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates what a desktop reads:
# the desktop entry, the AppStream metainfo and the icons.
# Usage: install_check.sh BUILD-DIR APP-ID
set -euo pipefail
build=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop"
test -x "$prefix/bin/Vemtaro"
test -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size"
done
echo "installed files validate"
