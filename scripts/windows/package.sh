#!/usr/bin/env bash
# Makes the portable folder, its zip and the per-user installer from the Windows build:
#   build/win64/Trinor/                     the program folder as it runs
#   build/win64/Trinor-<version>-win64.zip  that folder, zipped
#   build/win64/Trinor-<version>-win64-setup.exe
# Beside the program's own files: the Qt and MinGW libraries it imports (found by reading the
# imports, as windeployqt is not built when cross-compiling), the windows platform plugin and
# style, and Qt's Russian texts for the standard dialogs.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/windows/env.sh
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
search=("$qt_prefix/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)
folder="$build/Trinor"
zip="$build/Trinor-$version-win64.zip"
setup="$build/Trinor-$version-win64-setup.exe"

rm -rf "$folder" "$zip" "$setup"
mkdir -p "$folder"/{DLL,Picture,info,ResultDir,plugins/platforms,plugins/styles,translations}
stage="$build/stage"
cp "$stage/Trinor.exe" "$stage/Trinor_Help.hlp" "$folder/"
cp "$stage"/DLL/OhmLadder.dll "$stage"/DLL/WattLadder.dll "$folder/DLL/"
cp "$stage"/Picture/*.bmp "$folder/Picture/"
cp "$stage"/info/*.pdf "$folder/info/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/plugins/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/plugins/styles/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/"
# Qt finds its plugins and translations below the program's folder.
printf '[Paths]\nPrefix=.\n' >"$folder/qt.conf"

# Every library that a shipped file imports and that is not part of Windows, transitively.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder/Trinor.exe" "$folder"/DLL/*.dll "$folder"/plugins/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  for name in $(imports "$file"); do
    [ -e "$folder/$name" ] && continue
    case "$name" in OhmLadder.dll | WattLadder.dll) continue ;; esac
    for dir in "${search[@]}"; do
      if [ -f "$dir/$name" ]; then
        cp "$dir/$name" "$folder/"
        pending+=("$folder/$name")
        break
      fi
    done
  done
done
find "$folder" -name '*.exe' -o -name '*.dll' | while read -r binary; do
  x86_64-w64-mingw32-strip --strip-unneeded "$binary"
done

(cd "$build" && zip -qr9 "$zip" Trinor)
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DICON="$build/mainwindow/Trinor.ico" -DOUTFILE="$setup" \
  packaging/windows/installer.nsi
ls -l "$zip" "$setup"
