#!/bin/sh
# The first start on a machine without a display: one line says so, the
# command-line run on the example form follows, then the list of the files
# it wrote, and the status is 0.
# Usage: first_start.sh OUT COMMAND [ARGUMENTS...]; OUT must not exist yet.
out=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail()
{
  cat "$log"
  echo "first start: $1" >&2
  exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM FW_EXAMPLE_OUT="$out" "$@" >"$log" 2>&1 ||
  fail "status $?"
[ "$(grep -c -i 'display' "$log")" -eq 1 ] || fail "not one line about the display"
grep -q '^No display (DISPLAY and WAYLAND_DISPLAY are unset): ' "$log" || fail "no line about the display"
grep -qx 'INF:  All tasks completed' "$log" || fail "the run did not complete"
grep -q '^ERR:  ' "$log" && fail "the run logged an error"
grep -qx 'Files written:' "$log" || fail "no list of files"
for file in CMakeLists.txt res/noteeditor.png res/noteeditor.qrc src/main.cpp src/noteeditor.cpp src/noteeditor.h; do
  [ -s "$out/$file" ] || fail "$file not written"
  grep -qx "  $out/$file" "$log" || fail "$file not listed"
done
# Beside them, the merge bases of the class.
for file in src/noteeditor.cpp src/noteeditor.h; do
  tail -n +2 "$out/.formwright/$file" | cmp -s - "$out/$file" || fail "no merge base of $file"
done
[ "$(find "$out" -type f -not -path "$out/.formwright/*" | wc -l)" -eq 6 ] || fail "other files written"
[ "$(find "$out/.formwright" -type f | wc -l)" -eq 2 ] || fail "other files written"
echo "first start: passed"
