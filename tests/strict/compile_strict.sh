#!/usr/bin/env bash
# Compiles generated classes as a strict project would build them: with
# QT_NO_KEYWORDS, QT_NO_CAST_FROM_ASCII, every API deprecated before Qt 6
# disabled, and -Wall -Wextra -Wzero-as-null-pointer-constant
# -Wsuggest-override as errors; against Qt 5 or Qt 6.
#
# usage: compile_strict.sh [--qt 5|6] [--include DIR]... DIR...
#   Every DIR (and every folder below it) holds generated files: each
#   header with Q_OBJECT is run
#   through that Qt's moc, and every .cpp (main.cpp included) and moc output
#   is compiled. One line per class: "ok DIR/name" or "FAILED DIR/name",
#   the compiler's first errors after a failure.
#   CXX names the compiler (default g++; clang++ works too), FW_JOBS the
#   number of parallel compiles (default 4).
# Exit status: 0 all compiled, 1 some failed, 77 that Qt is not installed
# (CTest takes 77 as a skipped test), 2 usage.
set -u
QT=5
INCLUDES=()
DIRS=()
while [ $# -gt 0 ]; do
    case "$1" in
        --qt) QT=$2; shift 2 ;;
        --include) INCLUDES+=("-I$2"); shift 2 ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        --*) echo "compile_strict.sh: unknown option $1" >&2; exit 2 ;;
        *) DIRS+=("$1"); shift ;;
    esac
done
[ ${#DIRS[@]} -gt 0 ] || { echo "compile_strict.sh: no folder given" >&2; exit 2; }

case "$QT" in
    5) PKG=Qt5Widgets; MOC=$(pkg-config --variable=host_bins Qt5Core 2>/dev/null)/moc ;;
    6) PKG=Qt6Widgets; MOC=$(pkg-config --variable=libexecdir Qt6Core 2>/dev/null)/moc ;;
    *) echo "compile_strict.sh: --qt takes 5 or 6" >&2; exit 2 ;;
esac
if ! pkg-config --exists "$PKG" || [ ! -x "$MOC" ]; then
    echo "compile_strict.sh: Qt $QT development files not installed, nothing compiled"
    exit 77
fi
# Qt's own headers are system headers: only the generated code is judged.
QT_FLAGS=$(pkg-config --cflags "$PKG" | sed 's/-I/-isystem /g')
CXX=${CXX:-g++}
FLAGS=(-std=c++17 -fPIC -c -o /dev/null
       -DQT_NO_KEYWORDS -DQT_NO_CAST_FROM_ASCII -DQT_DISABLE_DEPRECATED_BEFORE=0x060000
       -Wall -Wextra -Wzero-as-null-pointer-constant -Wsuggest-override -Werror)
if "$CXX" --version 2>/dev/null | grep -q clang; then
    FLAGS+=(-ferror-limit=5)
else
    FLAGS+=(-fmax-errors=5)
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

FOLDERS=()
for top in "${DIRS[@]}"; do
    while IFS= read -r folder; do
        FOLDERS+=("$folder")
    done < <(find "$top" -name '*.cpp' -printf '%h\n' | sort -u)
done

# One class: its source, and the moc output of its header.
compile_one() {
    local source=$1 dir name header log ok moc_out
    dir=$(dirname "$source")
    name=$(basename "$source" .cpp)
    header="$dir/$name.h"
    log=$(mktemp "$WORK/log.XXXXXX")
    ok=1
    # shellcheck disable=SC2086
    "$CXX" "${FLAGS[@]}" -I"$dir" $INCLUDE_FLAGS $QT_FLAGS "$source" >>"$log" 2>&1 || ok=0
    if [ $ok = 1 ] && [ -e "$header" ] && grep -q Q_OBJECT "$header"; then
        moc_out="$log.moc.cpp"
        if "$MOC" -I"$dir" "$header" -o "$moc_out" >>"$log" 2>&1; then
            # shellcheck disable=SC2086
            "$CXX" "${FLAGS[@]}" -I"$dir" $INCLUDE_FLAGS $QT_FLAGS "$moc_out" >>"$log" 2>&1 || ok=0
        else
            ok=0
        fi
    fi
    if [ $ok = 1 ]; then
        echo "ok $dir/$name"
    else
        echo "FAILED $dir/$name"
        grep -m 8 -E 'error|warning' "$log" | sed 's/^/    /'
    fi
}

INCLUDE_FLAGS="${INCLUDES[*]:-}"
export CXX MOC QT_FLAGS WORK INCLUDE_FLAGS
export -f compile_one
FLAGS_TEXT="${FLAGS[*]}"
export FLAGS_TEXT
SOURCES=()
for dir in "${FOLDERS[@]}"; do
    for source in "$dir"/*.cpp; do
        [ -e "$source" ] && SOURCES+=("$source")
    done
done
[ ${#SOURCES[@]} -gt 0 ] || { echo "compile_strict.sh: no generated source found" >&2; exit 1; }
printf '%s\0' "${SOURCES[@]}" |
    xargs -0 -n 1 -P "${FW_JOBS:-4}" bash -c 'FLAGS=($FLAGS_TEXT); compile_one "$1"' _ > "$WORK/results"
cat "$WORK/results"
count=${#SOURCES[@]}
failed=$(grep -c '^FAILED' "$WORK/results")
echo "compile_strict.sh: Qt $QT, $count files, $failed failed"
[ "$failed" = 0 ]
