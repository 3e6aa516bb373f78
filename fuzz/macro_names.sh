#!/bin/sh
# Writes the names of every macro that the headers of a generated class
# define (Qt's widgets module and the C++ library, in the GNU dialect qmake
# compiles with), one per line; a function-like macro's name is followed by
# "(", as only a call expands it:
#   fuzz/macro_names.sh OUTPUT [COMPILER]
set -e
out="$1"
cxx="${2:-${CXX:-g++}}"
qt_flags="$(pkg-config --cflags Qt5Widgets)"
printf '#include <QtWidgets>\n#include <cstdio>\n#include <cerrno>\n#include <cassert>\n' |
  $cxx -std=gnu++17 -fPIC $qt_flags -dM -E -x c++ - |
  sed -n 's/^#define \([A-Za-z_][A-Za-z0-9_]*(\{0,1\}\).*/\1/p' | sort -u > "$out.tmp"
mv "$out.tmp" "$out"
