#!/usr/bin/env bash
# Installs what is needed, builds and runs every test. With "asan" as argument the tests are
# built and run under the address and undefined-behaviour sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
