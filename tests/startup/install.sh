#!/bin/sh
# cmake --install puts both programs, the desktop entry, the dialog's icon,
# the bash completion, the CMake package and (built with help2man) the man
# pages below the prefix, or below DESTDIR and the prefix as a package build
# stages them, and the installed command-line program runs.
# Usage: install.sh CMAKE BUILD_DIR ROOT; ROOT must not exist yet.
set -e
cmake=$1
build=$2
root=$3
man_pages=$(find "$build/man" -name '*.1' 2>/dev/null | wc -l)
files=$((9 + man_pages))

check()
{
  for file in bin/formwright bin/formwright-cli; do
    [ -x "$1/$file" ] || { echo "install: $1/$file missing" >&2; exit 1; }
  done
  desktop=$1/share/applications/formwright.desktop
  icon=$1/share/icons/hicolor/64x64/apps/formwright.png
  [ -s "$icon" ] || { echo "install: $icon missing" >&2; exit 1; }
  completion=$1/share/bash-completion/completions/formwright-cli
  [ -s "$completion" ] || { echo "install: $completion missing" >&2; exit 1; }
  for file in FormwrightConfig.cmake FormwrightConfigVersion.cmake FormwrightMacros.cmake \
      FormwrightCheckForms.cmake; do
    [ -s "$1/lib/cmake/Formwright/$file" ] || { echo "install: CMake package file $file missing" >&2; exit 1; }
  done
  if [ "$man_pages" -gt 0 ]; then
    for page in formwright formwright-cli; do
      [ -s "$1/share/man/man1/$page.1" ] || { echo "install: man page $page.1 missing" >&2; exit 1; }
    done
  fi
  for line in '[Desktop Entry]' 'Type=Application' 'Exec=formwright %f' 'Icon=formwright' \
      'MimeType=application/x-designer;'; do
    grep -qxF "$line" "$desktop" || { echo "install: '$line' not in $desktop" >&2; exit 1; }
  done
  [ "$(find "$1" -type f | wc -l)" -eq "$files" ] || { echo "install: other files below $1" >&2; exit 1; }
  "$1/bin/formwright-cli" --version | grep -qx 'formwright-cli 1.3'
}

"$cmake" --install "$build" --prefix "$root/prefix" >/dev/null
check "$root/prefix"
DESTDIR="$root/stage" "$cmake" --install "$build" --prefix /opt/formwright >/dev/null
check "$root/stage/opt/formwright"
[ "$(find "$root/stage" -type f | wc -l)" -eq "$files" ] || { echo "install: files outside DESTDIR/prefix" >&2; exit 1; }
echo "install: passed"
