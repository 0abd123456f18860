#!/usr/bin/env bash
# Installs what is needed, builds the release configuration and the Debian package
# build/release/package/trinor_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
rm -f build/release/package/*.deb
cpack --config build/release/CPackConfig.cmake -B build/release/package
ls build/release/package/*.deb
