#!/bin/sh
# Builds the three fuzz targets with clang, libFuzzer and the address and
# undefined behaviour sanitizers: fuzz_form (a form through the translator
# and the writers), fuzz_run (a whole run of the process driver) and
# fuzz_xml (the direct form reader against the stream reader's pass). The
# library sources are compiled directly (the CMake build uses the system
# compiler without sanitizers). Also writes the macro names the name check
# reads (macros.txt).
#   FUZZ_BUILD_DIR   where objects and binaries go (default: build-fuzz)
#   FUZZ_CXX         the compiler (default: clang++-14, else clang++)
#   FUZZ_BUILD_JOBS  parallel compilations (default: 6)
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}"
rm -rf "$build/obj"
mkdir -p "$build/obj/lib"

qt_flags="$(pkg-config --cflags Qt5Core Qt5Gui Qt5Xml libgit2)"
qt_libs="$(pkg-config --libs Qt5Core Qt5Gui Qt5Xml libgit2)"
qt_bin="$(pkg-config --variable=host_bins Qt5Core)"
sanitizers="address,undefined"
flags="-std=c++17 -g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,$sanitizers \
  -fno-sanitize-recover=undefined -I$root -I$root/src -I$root/fuzz -I$build $qt_flags"

# The library's folders, as CMake reads them.
sources="$(grep -v '^#' "$root/src/library.folders" | while read -r folder; do ls "$root/$folder"/*.cpp 2>/dev/null || true; done)"

"$qt_bin/rcc" -name formwright "$root/resources/formwright.qrc" -o "$build/qrc_formwright.cpp"
generated="$build/qrc_formwright.cpp"
for header in $(grep -l 'Q_OBJECT' $(echo "$sources" | sed 's/\.cpp$/.h/') 2>/dev/null || true); do
  moc_file="$build/moc_$(basename "$header" .h).cpp"
  "$qt_bin/moc" "$header" -o "$moc_file"
  generated="$generated $moc_file"
done

compile() {
  tr ' ' '\n' | grep . |
    xargs -P "${FUZZ_BUILD_JOBS:-6}" -I{} sh -c 'o="$1/$(echo "$2" | tr / _).o"; $3 $4 -c "$2" -o "$o"' _ \
      "$1" {} "$cxx" "$flags"
}
# The names the name table reserves, as the CMake build collects them.
g++ -std=c++17 -O2 "$root/src/names/reserved_names.cpp" -o "$build/reserved_names"
sh "$root/src/names/reserved_names.sh" "$build/reserved_names.inc" "$build/reserved_names" "$root/src/names/fixed_words.txt" "${FUZZ_MACRO_CXX:-g++}"
echo "$sources $generated" | compile "$build/obj/lib"
echo "$root/fuzz/fuzz_checks.cpp $root/fuzz/fuzz_run_case.cpp $root/fuzz/fuzz_form.cpp $root/fuzz/fuzz_run.cpp \
  $root/fuzz/fuzz_xml.cpp" |
  compile "$build/obj"

checks="$build/obj/$(echo "$root/fuzz/fuzz_checks.cpp" | tr / _).o"
run_case="$build/obj/$(echo "$root/fuzz/fuzz_run_case.cpp" | tr / _).o"
"$cxx" -fsanitize=fuzzer,$sanitizers "$build"/obj/lib/*.o "$checks" \
  "$build/obj/$(echo "$root/fuzz/fuzz_form.cpp" | tr / _).o" $qt_libs -o "$build/fuzz_form"
"$cxx" -fsanitize=fuzzer,$sanitizers "$build"/obj/lib/*.o "$checks" "$run_case" \
  "$build/obj/$(echo "$root/fuzz/fuzz_run.cpp" | tr / _).o" $qt_libs -o "$build/fuzz_run"
"$cxx" -fsanitize=fuzzer,$sanitizers "$build"/obj/lib/*.o \
  "$build/obj/$(echo "$root/fuzz/fuzz_xml.cpp" | tr / _).o" $qt_libs -o "$build/fuzz_xml"
sh "$root/fuzz/macro_names.sh" "$build/macros.txt" "${FUZZ_MACRO_CXX:-g++}"
echo "Built $build/fuzz_form, $build/fuzz_run and $build/fuzz_xml"
