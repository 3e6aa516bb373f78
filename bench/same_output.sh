#!/usr/bin/env bash
# Runs two builds of formwright-cli on the same inputs and tells whether they
# wrote the same: every generated file byte for byte, the log, the exit
# status. For a change inside the program that must not change what it
# writes (a new layout of its classes, a faster reader).
#
#   bench/same_output.sh [-j JOBS] [-x REGEX] OLD_CLI NEW_CLI forms FORM_DIR
#   bench/same_output.sh [-j JOBS] [-x REGEX] OLD_CLI NEW_CLI projects PROJECT_DIR FORM.ui
#
# forms:    every *.ui below FORM_DIR, each alone in a fresh project folder,
#           in both output modes, with a new .pro, main.cpp and resource file
#           (the default output) and a new CMakeLists.txt (the complete one).
# projects: every folder below PROJECT_DIR that holds a .pro file or a
#           CMakeLists.txt is copied and FORM.ui is added to it (--update-project
#           for a .pro, --cmake for a CMakeLists.txt, with --main); the
#           folder's files afterwards are compared.
#
# -x:       log lines matching the extended regular expression REGEX are
#           left out of both logs before they are compared (a change meant
#           to drop a warning); the inputs whose logs lost lines are counted.
#
# Prints one line per input that differs and, last, "same: N of M".
# Exit status 0 when all are the same, 1 otherwise, 2 for a usage error.
set -uo pipefail

jobs=$(nproc)
ignore=
while getopts "j:x:h" option; do
  case $option in
    j) jobs=$OPTARG ;;
    x) ignore=$OPTARG ;;
    *) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 4 ]; then
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
old=$(realpath "$1") new=$(realpath "$2") kind=$3 input=$(realpath "$4")
form=${5:-}
[ "$kind" = projects ] && form=$(realpath "$form")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export old new kind form scratch ignore

# One input with one build: its output folder, its log and exit status.
run_one() {
  local cli=$1 case_dir=$2 item=$3
  case $kind in
    forms)
      mkdir -p "$case_dir/default" "$case_dir/complete"
      (cd "$case_dir" && "$cli" --project default --update-project --main --resource "$item" \
        > default.log 2>&1; echo "exit $?" >> default.log)
      (cd "$case_dir" && "$cli" --project complete --complete --cmake --main --resource "$item" \
        > complete.log 2>&1; echo "exit $?" >> complete.log)
      ;;
    projects)
      mkdir -p "$case_dir"
      cp -a "$item" "$case_dir/project"
      local how=--update-project
      [ -f "$item/CMakeLists.txt" ] && how=--cmake
      (cd "$case_dir" && "$cli" --project project $how --main "$form" > run.log 2>&1; echo "exit $?" >> run.log)
      # The lock file's text names the process: not a product of the run.
      rm -f "$case_dir/project/.formwright.lock"
      ;;
  esac
}

compare_one() {
  local index=$1 item=$2
  # Both builds run in the same folder, as the log names its paths.
  local here="$scratch/run/$index"
  mkdir -p "$scratch/old" "$scratch/new"
  run_one "$old" "$here" "$item" && mv "$here" "$scratch/old/$index"
  run_one "$new" "$here" "$item" && mv "$here" "$scratch/new/$index"
  if [ -n "$ignore" ]; then
    local log dropped=0
    for log in "$scratch/old/$index"/*.log "$scratch/new/$index"/*.log; do
      if grep -Eq -- "$ignore" "$log"; then
        dropped=1
        grep -Ev -- "$ignore" "$log" > "$log.kept"
        mv "$log.kept" "$log"
      fi
    done
    [ "$dropped" -eq 1 ] && echo "ignored lines: $item"
  fi
  if ! diff -r -q "$scratch/old/$index" "$scratch/new/$index" > /dev/null; then
    echo "differs: $item"
    diff -r "$scratch/old/$index" "$scratch/new/$index" | head -20 | sed 's/^/    /'
  fi
  rm -rf "$scratch/old/$index" "$scratch/new/$index"
}
export -f run_one compare_one

case $kind in
  forms) find "$input" -name '*.ui' -type f | sort > "$scratch/items" ;;
  projects)
    find "$input" \( -name '*.pro' -o -name CMakeLists.txt \) -type f -printf '%h\n' | sort -u > "$scratch/items" ;;
  *) echo "same_output.sh: forms or projects, not '$kind'" >&2; exit 2 ;;
esac
total=$(wc -l < "$scratch/items")
awk '{ print NR; print }' "$scratch/items" |
  xargs -d '\n' -P "$jobs" -n 2 bash -c 'compare_one "$1" "$2"' _ > "$scratch/report"
grep -v '^ignored lines: ' "$scratch/report"
differing=$(grep -c '^differs: ' "$scratch/report" || true)
[ -n "$ignore" ] && echo "inputs with ignored log lines: $(grep -c '^ignored lines: ' "$scratch/report" || true)"
echo "same: $((total - differing)) of $total"
[ "$differing" -eq 0 ]
