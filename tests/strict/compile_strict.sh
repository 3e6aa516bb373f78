#!/usr/bin/env bash
# Compiles generated classes as a strict project would build them: with
# QT_NO_KEYWORDS, QT_NO_CAST_FROM_ASCII, every API deprecated before Qt 6
# disabled, and -Wall -Wextra -Wzero-as-null-pointer-constant
# -Wsuggest-override as errors; against Qt 5 or Qt 6.
#
# usage: compile_strict.sh [--qt 5|6] [--include DIR]... [--keep-going] DIR...
#   Every DIR holds generated files: each header with Q_OBJECT is run
#   through that Qt's moc, and every .cpp (main.cpp included) and moc output
#   is compiled. One line per class: "ok DIR/name" or "FAILED DIR/name",
#   the compiler's first errors after a failure.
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
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
       -Wall -Wextra -Wzero-as-null-pointer-constant -Wsuggest-override -Werror -fmax-errors=5)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failed=0
count=0
for dir in "${DIRS[@]}"; do
    for source in "$dir"/*.cpp; do
        [ -e "$source" ] || continue
        name=$(basename "$source" .cpp)
        header="$dir/$name.h"
        log="$WORK/log"
        : > "$log"
        ok=1
        # shellcheck disable=SC2086
        "$CXX" "${FLAGS[@]}" -I"$dir" "${INCLUDES[@]}" $QT_FLAGS "$source" >>"$log" 2>&1 || ok=0
        if [ $ok = 1 ] && [ -e "$header" ] && grep -q Q_OBJECT "$header"; then
            moc_out="$WORK/moc_$name.cpp"
            if "$MOC" -I"$dir" "$header" -o "$moc_out" >>"$log" 2>&1; then
                # shellcheck disable=SC2086
                "$CXX" "${FLAGS[@]}" -I"$dir" "${INCLUDES[@]}" $QT_FLAGS "$moc_out" >>"$log" 2>&1 || ok=0
            else
                ok=0
            fi
        fi
        count=$((count + 1))
        if [ $ok = 1 ]; then
            echo "ok $dir/$name"
        else
            failed=$((failed + 1))
            echo "FAILED $dir/$name"
            grep -m 8 -E 'error|warning' "$log" | sed 's/^/    /'
        fi
    done
done
echo "compile_strict.sh: Qt $QT, $count files, $failed failed"
[ $failed = 0 ]
