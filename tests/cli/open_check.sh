#!/usr/bin/env bash
# --open hands the page's path to xdg-open as one argument, never to a
# shell: a stand-in xdg-open first on PATH records what it was given.
# Usage: open_check.sh PROGRAM DATA-DIR
set -uo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/pages"
cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo "$#" >"$OPENED"
for argument in "$@"; do printf '%s\n' "$argument" >>"$OPENED"; done
SH
chmod +x "$work/bin/xdg-open"
failed=0
# A name a shell would split, expand and run.
page='-a page; touch $HOME-was-run `touch x` $(touch y).html'
(cd "$work/pages" && OPENED="$work/opened" PATH="$work/bin:$PATH" HOME="$work/home" "$program" report --balls 49 --size 6 \
   --header --fields 3-8 --html "$page" --open --file "$data/history_649.csv" >/dev/null)
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: exit status $status" >&2; failed=1; }
expected=$(printf '1\n%s\n' "$work/pages/$page")
[ "$(cat "$work/opened" 2>/dev/null)" = "$expected" ] || { echo "FAILED: xdg-open was given: $(cat "$work/opened" 2>/dev/null)" >&2; failed=1; }
[ -s "$work/pages/$page" ] || { echo "FAILED: the page was not written" >&2; failed=1; }
[ ! -e "$work/home-was-run" ] && [ ! -e "$work/pages/x" ] && [ ! -e "$work/pages/y" ] || { echo "FAILED: a shell ran the name" >&2; failed=1; }
# An opener that fails is said, with status 2.
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-open"
message=$(cd "$work/pages" && PATH="$work/bin:$PATH" "$program" report --balls 49 --size 6 --header --fields 3-8 \
            --html page.html --open --file "$data/history_649.csv" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] && [ "$message" = "vemtaro-index: --open: xdg-open failed with status 3" ] \
  || { echo "FAILED: a failing opener: status $status, $message" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "--open gives xdg-open the page's path alone, as one argument"
exit "$failed"
