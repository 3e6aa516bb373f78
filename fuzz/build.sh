#!/bin/sh
# Builds the fuzz target with clang, libFuzzer and the address and undefined
# behaviour sanitizers. The library sources are compiled directly (the CMake
# build uses the system compiler without sanitizers).
#   FUZZ_BUILD_DIR  where objects and the binary go (default: build-fuzz)
#   FUZZ_CXX        the compiler (default: clang++-14, else clang++)
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}"
rm -rf "$build/obj"
mkdir -p "$build/obj"

qt_flags="$(pkg-config --cflags Qt5Core Qt5Gui Qt5Xml)"
qt_libs="$(pkg-config --libs Qt5Core Qt5Gui Qt5Xml)"
qt_bin="$(pkg-config --variable=host_bins Qt5Core)"
sanitizers="address,undefined"
flags="-std=c++17 -g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,$sanitizers \
  -fno-sanitize-recover=undefined -I$root -I$root/src -I$build $qt_flags"

# The library's folders, as CMake reads them.
sources="$(grep -v '^#' "$root/src/library.folders" | while read -r folder; do ls "$root/$folder"/*.cpp 2>/dev/null || true; done)"

"$qt_bin/rcc" -name formwright "$root/resources/formwright.qrc" -o "$build/qrc_formwright.cpp"
generated="$build/qrc_formwright.cpp"
for header in $(grep -l 'Q_OBJECT' $(echo "$sources" | sed 's/\.cpp$/.h/') 2>/dev/null || true); do
  moc_file="$build/moc_$(basename "$header" .h).cpp"
  "$qt_bin/moc" "$header" -o "$moc_file"
  generated="$generated $moc_file"
done

jobs="$(nproc 2>/dev/null || echo 2)"
echo "$sources $generated $root/fuzz/fuzz_form.cpp" | tr ' ' '\n' | grep . |
  xargs -P "$jobs" -I{} sh -c 'o="$1/obj/$(echo "$2" | tr / _).o"; $3 $4 -c "$2" -o "$o"' _ \
    "$build" {} "$cxx" "$flags"

"$cxx" -fsanitize=fuzzer,$sanitizers "$build"/obj/*.o $qt_libs -o "$build/fuzz_form"
echo "Built $build/fuzz_form"
