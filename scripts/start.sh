#!/bin/sh
# Starts the dialog of the build folder given (default build). Without a
# display it says so in one line, runs formwright-cli on the example form
# into BUILD/example (or $FW_EXAMPLE_OUT, which must be new or empty) and
# lists the files written.
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift

case "${QT_QPA_PLATFORM:-}" in
  ""|offscreen|minimal) platform_given="" ;;
  *) platform_given=yes ;;
esac
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "$platform_given" ]; then
  exec "$build/bin/formwright" "$@"
fi

form=examples/noteeditor.ui
out=${FW_EXAMPLE_OUT:-$build/example}
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): the dialog needs one, so formwright-cli runs on $form instead."
if [ -z "${FW_EXAMPLE_OUT:-}" ]; then
  rm -rf "$out"
elif [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then
  echo "$out is not empty; give FW_EXAMPLE_OUT a new or empty folder." >&2
  exit 2
fi
mkdir -p "$out"
"$build/bin/formwright-cli" --cmake --main --resource --project "$out" "$form"
echo "Files written:"
find "$out" -type f | sort | sed 's/^/  /'
echo "To build and start it: cmake -S $out -B $out/build && cmake --build $out/build && $out/build/noteeditor"
