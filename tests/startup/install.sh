#!/bin/sh
# cmake --install puts both programs, the desktop entry and the dialog's
# icon below the prefix, and the installed command-line program runs.
# Usage: install.sh CMAKE BUILD_DIR PREFIX; PREFIX must not exist yet.
set -e
cmake=$1
build=$2
prefix=$3
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/formwright bin/formwright-cli; do
  [ -x "$prefix/$file" ] || { echo "install: $file missing" >&2; exit 1; }
done
desktop=$prefix/share/applications/formwright.desktop
icon=$prefix/share/icons/hicolor/64x64/apps/formwright.png
[ -s "$icon" ] || { echo "install: icon missing" >&2; exit 1; }
for line in '[Desktop Entry]' 'Type=Application' 'Exec=formwright' 'Icon=formwright'; do
  grep -qxF "$line" "$desktop" || { echo "install: '$line' not in $desktop" >&2; exit 1; }
done
"$prefix/bin/formwright-cli" --version | grep -qx 'formwright-cli 1.3'
echo "install: passed"
