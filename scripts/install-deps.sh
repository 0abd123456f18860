#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12.
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool xclip x11-utils openbox desktop-file-utils dpkg-dev file python3
  poppler-utils  # the printed check read back by its test; Qt PrintSupport is in qt6-base-dev
  clang libclang-rt-14-dev clang-format
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
