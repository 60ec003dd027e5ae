#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# and only those that are missing, so that a second run installs nothing.
# Usage: install-deps.sh [EXTRA-PACKAGE...]
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 libgl-dev libx11-dev
  libgtest-dev libbenchmark-dev
  clang
  fonts-liberation
  xvfb x11-utils xdotool
  xclip
  desktop-file-utils appstream dpkg-dev file
  openbox lintian qt6-translations-l10n
  adwaita-qt6
  libcli11-dev python3 python3-more-itertools
  g++-mingw-w64-x86-64-posix wine64 wine fonts-wine nsis
  librsvg2-bin googletest groff-base
  locales
  libboost-math-dev chromium
  # The statistics tests' reference values were computed once with these;
  # keeping them lets anyone compute them again from the lines in the tests.
  python3-scipy python3-statsmodels
  "$@"
)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "This machine has no apt: install by hand the equivalents of: ${packages[*]}," \
       "and clang's sanitizer runtime (libclang-rt-N-dev for clang N)" >&2
  exit 1
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
lists_updated=

# Installs those of the given packages that are not installed yet.
install_missing() {
  local missing=() package status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  if [ -z "$lists_updated" ]; then
    "${sudo[@]}" apt-get update
    lists_updated=yes
  fi
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# The sanitizers' and libFuzzer's runtime carries clang's major version in its
# name, so it is derived from the clang just installed: a pinned version would
# not exist on a Debian release with another clang.
clang_major=$(clang -dumpversion | cut -d. -f1)
install_missing "libclang-rt-${clang_major}-dev"
