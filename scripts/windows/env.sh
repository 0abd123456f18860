# Sourced by the Windows scripts: where the cache is and which Qt build fits this machine.
# The Qt prefix is named after everything that changes what it holds: Debian's qtbase version
# (the host tools come from the same package), the configure flags and the cross compiler.
windows_cache="${TRINOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trinor-windows}"
qt_flags=(
  -release -shared -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-glib -no-openssl -no-pkg-config -no-zstd
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion -no-libjpeg -no-gif
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml -no-feature-vulkan
  -no-feature-tabletevent
)
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
mingw_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
qt_key="$(printf '%s\n' "$qt_version" "${qt_flags[*]}" "$mingw_version" | sha256sum | cut -c1-12)"
qt_prefix="$windows_cache/qt-${qt_version%%+*}-mingw-$qt_key"

root="$(pwd -P)"
build="$root/build/win64"
host_build="$root/build/win64-host"
version="$(sed -n 's/^project(Trinor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

# Running the Windows programs under wine: a wine prefix of the build's own (never the user's
# settings), no debug chatter, no offer to install Mono or Gecko, and the Qt, MinGW and
# program libraries on the search path. The variables only, no wine started yet.
wine_variables() {
  local runtime
  runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  export WINEPREFIX="$build/wine"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  export WINEPATH="Z:$qt_prefix/bin;Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib;Z:$build/stage/DLL"
  # Wine names files in the Unix locale's character set and takes the user's Windows locale
  # from it: the Russian tests need ru_RU.UTF-8, made here for wine alone if the system has none.
  if [ ! -d "$build/locale/ru_RU.UTF-8" ]; then
    mkdir -p "$build/locale"
    localedef -i ru_RU -f UTF-8 "$build/locale/ru_RU.UTF-8"
  fi
  export LOCPATH="$build/locale"
  # The offscreen platform on Windows reads fonts only from this folder.
  mkdir -p "$build/fonts"
  ln -sf /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation/*.ttf \
    "$build/fonts/"
  export WINEQT_QPA_FONTDIR="Z:$build/fonts"
}

# The variables, and wine started for programs that need no display (the tests).
wine_environment() {
  wine_variables
  # A server that stays and wine's own services started, their output closed: otherwise the
  # first program starts them holding ctest's pipes, and ctest waits for them to end.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 </dev/null
  fi
  wineserver -p >/dev/null 2>&1 </dev/null || true  # fails when one is running already
  wineboot >/dev/null 2>&1 </dev/null || true
}
