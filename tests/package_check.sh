#!/usr/bin/env bash
# Builds the .deb, checks what it holds and what it depends on, unpacks it into
# a scratch root and starts the unpacked program on a private X server, also
# through its lower-case name.
# Usage: package_check.sh BUILD-DIR APP-ID CLOSER
set -euo pipefail
build=$(cd "$1" && pwd)
app_id=$2
closer=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/vemtaro_*.deb)

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/files"
cat >"$work/expected" <<LIST
usr/bin/Vemtaro
usr/bin/vemtaro
usr/bin/vemtaro-index
usr/share/applications/$app_id.desktop
usr/share/doc/vemtaro/changelog.gz
usr/share/doc/vemtaro/copyright
usr/share/icons/hicolor/128x128/apps/$app_id.png
usr/share/icons/hicolor/16x16/apps/$app_id.png
usr/share/icons/hicolor/22x22/apps/$app_id.png
usr/share/icons/hicolor/24x24/apps/$app_id.png
usr/share/icons/hicolor/256x256/apps/$app_id.png
usr/share/icons/hicolor/32x32/apps/$app_id.png
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/64x64/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/man/man1/Vemtaro.1.gz
usr/share/man/man1/vemtaro.1.gz
usr/share/metainfo/$app_id.metainfo.xml
usr/share/man/man1/vemtaro-index.1.gz
LIST
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/files"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends"
grep -q 'qt6-qpa-plugins' <<<"$depends"
grep -q 'qt6-translations-l10n' <<<"$depends"

dpkg-deb -x "$deb" "$work/root"
# The command line from the package gives the documented values.
[ "$("$work/root/usr/bin/vemtaro-index" rank --balls 49 2 5 16 26 30 38)" = 2117362 ]
[ "$("$work/root/usr/bin/vemtaro-index" unrank --balls 49 --size 6 2117362)" = "2 5 16 26 30 38" ]
gzip -t "$work/root/usr/share/man/man1/vemtaro-index.1.gz"
bash "$here/x11_smoke.sh" "$work/root/usr/bin/Vemtaro" "$closer"

# `vemtaro` is a link, so the program still finds its own file name and the
# message boxes keep the title that name gives.
[ "$(readlink "$work/root/usr/bin/vemtaro")" = Vemtaro ]
title=$(bash "$here/x11_box_title.sh" "$work/root/usr/bin/vemtaro")
[ "$title" = Vemtaro ] || { echo "started as vemtaro, the box is titled '$title'" >&2; exit 1; }

bash "$here/debian_policy_check.sh" "$deb"
echo "the package installs and runs"
