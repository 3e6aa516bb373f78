#!/bin/sh
# Writes the include file of the names the generated code cannot give an
# object (the fixed words, macros, Qt class names, member functions of Qt's
# widget classes),
# as the compiler sees the headers of a generated class through Qt 5 and,
# where it is installed, Qt 6:
#   reserved_names.sh OUTPUT TOOL WORDS [COMPILER]
# TOOL is the built reserved_names program, WORDS the file of fixed words. The headers are those a
# generated class and main.cpp can include (Qt's widgets module, and the C
# library parts the macro check of the fuzz build takes), in the GNU
# dialect qmake compiles with.
set -e
out="$1"
tool="$2"
words="$3"
cxx="${4:-${CXX:-g++}}"
work="$out.work"
rm -rf "$work"
mkdir -p "$work"
printf '#include <QtWidgets>\n#include <cstdio>\n#include <cerrno>\n#include <cassert>\n' > "$work/all.cpp"
set -- --words "$words"
for module in Qt5Widgets Qt6Widgets; do
  pkg-config --exists "$module" || continue
  flags="$(pkg-config --cflags "$module")"
  $cxx -std=gnu++17 -fPIC $flags -dM -E -x c++ "$work/all.cpp" > "$work/$module.macros"
  $cxx -std=gnu++17 -fPIC $flags -E -x c++ "$work/all.cpp" > "$work/$module.source"
  for dir in $(pkg-config --cflags-only-I "$module" | sed 's/-I//g'); do
    for sub in QtCore QtGui QtWidgets; do
      [ -d "$dir/$sub" ] && ls "$dir/$sub"
    done
    true
  done | sort -u > "$work/$module.classes"
  set -- "$@" --macros "$work/$module.macros" --source "$work/$module.source" --classes "$work/$module.classes"
done
[ $# -gt 2 ] || { echo "reserved_names.sh: no Qt development files found" >&2; exit 1; }
"$tool" "$out.tmp" "$@"
mv "$out.tmp" "$out"
rm -rf "$work"
