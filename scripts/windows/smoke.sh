#!/usr/bin/env bash
# The program from the zip under wine's windows platform (scripts/windows/smoke.py); its
# screenshots go to build/win64/smoke/.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows/env.sh
wine_environment
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
python3 scripts/windows/smoke.py "$build/Trinor-$version-win64.zip" "$build/smoke"
