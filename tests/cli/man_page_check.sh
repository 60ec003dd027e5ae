#!/usr/bin/env bash
# The manual page renders without a warning and names every option that the
# program's --help lists.
# Usage: man_page_check.sh PROGRAM MAN-PAGE
set -euo pipefail
program=$1
page=$2

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "the manual page has warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi

rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/‐/-/g')
missing=0
for command in count rank unrank wheel report check random; do
  for option in $("$program" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -- "$option" <<<"$rendered"; then
      echo "the manual page does not name $command $option" >&2
      missing=1
    fi
  done
done
[ "$missing" -eq 0 ] && echo "the manual page renders cleanly and names every option"
exit "$missing"
