#!/usr/bin/env bash
# Checks that a generated benchmark form is a sound input: uic accepts it,
# the code uic writes for it compiles, and so does the class formwright-cli
# writes for it.
#
#   bench/check_form.sh [-b BUILD_DIR] [N]     (default: build, N = 300)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
if [ "${1:-}" = "-b" ]; then
  build=$2
  shift 2
fi
n=${1:-300}
cli="$build/bin/formwright-cli"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
flags="-std=c++17 -fPIC -fsyntax-only -Wall $(pkg-config --cflags Qt5Widgets)"

python3 "$here/make_form.py" "$n" "$scratch/form.ui"
uic -o "$scratch/ui_benchform.h" "$scratch/form.ui"
echo "uic accepts the form of $n widgets"

cat > "$scratch/uic_check.cpp" << 'EOF'
#include "ui_benchform.h"
int main()
{
  QWidget widget;
  Ui::BenchForm form;
  form.setupUi(&widget);
  return 0;
}
EOF
# shellcheck disable=SC2086
g++ $flags -I"$scratch" "$scratch/uic_check.cpp"
echo "uic's code compiles"

mkdir "$scratch/project"
"$cli" --project "$scratch/project" "$scratch/form.ui" > "$scratch/log.txt" || {
  cat "$scratch/log.txt"
  exit 1
}
# shellcheck disable=SC2086
g++ $flags -I"$scratch/project/src" "$scratch/project/src/benchform.cpp"
echo "formwright-cli's class compiles"
