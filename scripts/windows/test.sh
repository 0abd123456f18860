#!/usr/bin/env bash
# Runs the Windows build's tests under wine, one at a time: wine keeps the user's locale in its
# shared registry, and each test sets its own. Tests labelled linux-tools start Linux programs
# (python3, poppler's tools), which a Windows program cannot wait on: they stay in the Linux run.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows/env.sh
wine_environment
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Each run starts from empty settings, as the Linux tests from their own new folders.
rm -rf "$build/test-settings"
export LC_ALL="${LC_ALL:-C.UTF-8}"
ctest --test-dir "$build" -j1 -LE linux-tools --output-on-failure --timeout 600 "$@"
