#!/usr/bin/env bash
# Times formwright-cli on a folder of real forms two ways: all forms in one
# run (one process, several forms), and one process per form, as a build
# script that knows no better would start it. Prints forms per second for
# each, the wall-clock median of several rounds, and the peak resident
# memory of the one-process run.
#
#   bench/batch.sh [-b BUILD_DIR] [-r ROUNDS] FORM_DIR
#
#   -b  build folder holding bin/formwright-cli (default: build)
#   -r  rounds of each way; the median is reported (default: 3)
#
# Every form is found below FORM_DIR (*.ui). Each round writes into a fresh
# empty folder; forms the tool refuses count like the others, since the
# figure is about throughput, and their number is printed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build"
rounds=3

while getopts "b:r:h" option; do
  case $option in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) rounds=$OPTARG ;;
    *) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: bench/batch.sh [-b BUILD_DIR] [-r ROUNDS] FORM_DIR" >&2
  exit 2
fi
cli="$build/bin/formwright-cli"
if [ ! -x "$cli" ] || [ ! -x /usr/bin/time ]; then
  echo "batch.sh: $cli or /usr/bin/time missing (build the program; apt-get install time)" >&2
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
find "$1" -name '*.ui' -type f -print0 | sort -z > "$scratch/forms"
mapfile -d '' forms < "$scratch/forms"
count=${#forms[@]}
if [ "$count" -eq 0 ]; then
  echo "batch.sh: no forms below $1" >&2
  exit 2
fi

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

seconds_since() {
  awk -v a="$1" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}

one_run=() per_form=() peaks=()
for ((round = 0; round < rounds; round++)); do
  rm -rf "$scratch/out" && mkdir "$scratch/out"
  start=$(date +%s%N)
  set +e
  /usr/bin/time -f '%M' -o "$scratch/peak" "$cli" --quiet --project "$scratch/out" "${forms[@]}" \
    > /dev/null 2> "$scratch/log"
  set -e
  one_run+=("$(seconds_since "$start")")
  peaks+=("$(tail -1 "$scratch/peak")")

  rm -rf "$scratch/out" && mkdir "$scratch/out"
  start=$(date +%s%N)
  set +e
  xargs -0 -n 1 "$cli" --quiet --project "$scratch/out" < "$scratch/forms" > /dev/null 2>&1
  set -e
  per_form+=("$(seconds_since "$start")")
done

refused=$(grep -c '^ERR:' "$scratch/log" || true)
one=$(median "${one_run[@]}")
many=$(median "${per_form[@]}")
peak=$(awk -v k="$(median "${peaks[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
echo "$count forms below $1 ($refused ERR lines), median of $rounds rounds"
printf '%-24s %8s %10s %9s\n' way seconds "forms/s" "peak MB"
printf '%-24s %8s %10s %9s\n' "one run, all forms" "$one" "$(awk -v n="$count" -v t="$one" 'BEGIN { printf "%.0f", n / t }')" "$peak"
printf '%-24s %8s %10s %9s\n' "one process per form" "$many" "$(awk -v n="$count" -v t="$many" 'BEGIN { printf "%.0f", n / t }')" -
