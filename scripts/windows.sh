#!/usr/bin/env bash
# The Windows build, made on Debian 12: installs what it needs, builds Qt for MinGW-w64 from
# Debian's qtbase source once (cached outside the tree), cross-builds the program in Release,
# runs its tests under wine, and makes the portable zip and the installer in build/win64/:
#   Trinor-<version>-win64.zip, Trinor-<version>-win64-setup.exe
# TRINOR_WINDOWS_CACHE moves the cache (default ~/.cache/trinor-windows); TRINOR_JOBS and
# TRINOR_QT_JOBS set the build's and Qt's parallel jobs (default: every core).
# With "--no-tests" the tests are left out; "--smoke" also drives the program from the zip
# under wine's own windows and takes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=1 smoke=0
for argument in "$@"; do
  case "$argument" in
    --no-tests) tests=0 ;;
    --smoke) smoke=1 ;;
    *) echo "usage: $0 [--no-tests] [--smoke]" >&2; exit 2 ;;
  esac
done

step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }
step "packages"
scripts/windows/install-deps.sh
step "Qt for Windows"
scripts/windows/qt.sh
step "the program"
scripts/windows/build.sh
if [ "$tests" = 1 ]; then
  step "tests under wine"
  scripts/windows/test.sh
fi
step "zip and installer"
scripts/windows/package.sh
if [ "$smoke" = 1 ]; then
  step "the program from the zip under wine"
  scripts/windows/smoke.sh
fi
step "done"
