#!/usr/bin/env bash
# Builds Qt for MinGW-w64 from Debian's own qtbase source into the cache, once: a prefix whose
# key matches is used as it is. Core, Gui, Widgets, PrintSupport and Test, the windows, offscreen
# and direct2d platform plugins, the windowsvista style. The host tools (moc, rcc, uic) are
# Debian's.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
. scripts/windows/env.sh
if [ -f "$qt_prefix/.complete" ]; then
  echo "Qt for Windows: cached in $qt_prefix"
  exit 0
fi

jobs="${TRINOR_QT_JOBS:-$(nproc)}"
work="$windows_cache/qt-build-$qt_key"
rm -rf "$work" "$qt_prefix"
mkdir -p "$work"
cd "$work"
echo "Qt for Windows: building qtbase $qt_version into $qt_prefix"
apt-get source -qq --download-only "qt6-base=$qt_version" >/dev/null
dpkg-source -x --no-check qt6-base_*.dsc src >/dev/null
mkdir build
cd build
../src/configure -prefix "$qt_prefix" "${qt_flags[@]}" -qt-host-path /usr -- -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
  { tail -40 configure.log; exit 1; }
ninja -j"$jobs" >build.log 2>&1 || { tail -40 build.log; exit 1; }
ninja install >install.log 2>&1 || { tail -40 install.log; exit 1; }
cd /
rm -rf "$work"
touch "$qt_prefix/.complete"
