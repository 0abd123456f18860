#!/usr/bin/env bash
# Installs what the Windows build needs on Debian 12: the MinGW-w64 cross compilers, wine to run
# the tests, NSIS and zip for the packages, and what building Qt from Debian's qtbase source
# takes (its source comes through a deb-src entry, added here when apt has none).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh

packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64
  nsis zip unzip xz-utils dpkg-dev locales
  xvfb xauth xdotool x11-utils openbox imagemagick
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs a deb-src line for bookworm main on the mirror already in use.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  echo "Adding deb-src for $mirror bookworm main"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
    "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg |
    $sudo tee /etc/apt/sources.list.d/trinor-deb-src.sources >/dev/null
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
