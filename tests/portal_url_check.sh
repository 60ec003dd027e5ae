#!/usr/bin/env bash
# Configures a scratch build with a portal address that XML must escape, and
# checks that the metainfo stays valid and holds that very address.
# Configuring is enough: the metainfo is written then, with nothing built.
# Usage: portal_url_check.sh SOURCE-DIR
set -euo pipefail
source_dir=$1
url='https://lottery.example/?a=1&b=2&c=<3>'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$source_dir" -B "$scratch" -DBUILD_TESTING=OFF "-DVEMTARO_PORTAL_URL=$url" >"$scratch/configure.log" \
  || { cat "$scratch/configure.log" >&2; exit 1; }
metainfo=$(ls "$scratch"/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo"

homepage=$(python3 -c 'import sys, xml.etree.ElementTree as tree
print(tree.parse(sys.argv[1]).find("url[@type=\"homepage\"]").text)' "$metainfo")
[ "$homepage" = "$url" ] || { echo "the metainfo's homepage is '$homepage', not '$url'" >&2; exit 1; }
echo "the metainfo is valid and names $url"
