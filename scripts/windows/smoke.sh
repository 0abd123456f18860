#!/usr/bin/env bash
# The program from the zip under wine's windows platform (scripts/windows/smoke.py); its
# screenshots go to build/win64/smoke/.
#
# It gets a wine prefix of its own, new on every run, and smoke.py starts wine only once the
# X server and the window manager are up. A wine started without a display (as for the tests)
# leaves its desktop process drawing nowhere, and every program that joins it while it lasts
# shows no window: a black screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows/env.sh
wine_variables
export WINEPREFIX="$build/smoke/wine"
unset WINEPATH  # the folder from the zip must hold everything the program needs
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -k >/dev/null 2>&1 || true
rm -rf "$build/smoke"
mkdir -p "$build/smoke"
python3 scripts/windows/smoke.py "$build/Trinor-$version-win64.zip" "$build/smoke"
