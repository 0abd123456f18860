#!/usr/bin/env bash
# Cross-builds the program and its tests for Windows in Release (build/win64), with the Qt from
# scripts/windows/qt.sh. The build-time tools (tables, pictures, datasheet) are built for this
# machine first (build/win64-host): the Windows ones could not run here.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows/env.sh
jobs="${TRINOR_JOBS:-$(nproc)}"

# Qt's Russian texts (Debian's, the same files on every platform) where the tests' Qt looks.
mkdir -p "$qt_prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"

cmake -S . -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$host_build" -j"$jobs" --target make_tables make_datasheet draw_schematics

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DTRINOR_QT_PREFIX="$qt_prefix" -DCMAKE_PREFIX_PATH="$qt_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTRINOR_HOST_BUILD="$host_build" -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$build" -j"$jobs"
