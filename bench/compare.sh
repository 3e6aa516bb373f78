#!/usr/bin/env bash
# Times formwright-cli against Qt's uic and against the floor of the job
# (bench_floor: read the form, one stream-reader pass, write as many bytes)
# on the same synthetic forms, as whole processes: wall-clock median of
# several runs and peak resident memory (from /usr/bin/time -v) per form
# size, their ratios, and the growth of the time from the smallest to the
# largest size. formwright-cli and the floor are run by turns, one run of
# each after the other, so that a drift of the machine's speed meets both.
#
#   bench/compare.sh [-b BUILD_DIR] [-r RUNS] [-n "SIZES"] [-t SECONDS] [-k FORM_DIR] [-U] [-O OLD_CLI]
#
#   -b  build folder holding bin/formwright-cli (default: build)
#   -r  runs per program and size; the median is reported (default: 5)
#   -n  form sizes in widgets (default: "1000 10000 100000")
#   -t  time limit of one run; a program that reaches it is not run again
#       on that size and its figures are shown as lower bounds (default: 600)
#   -k  keep the generated forms in this folder and reuse them
#   -U  leave uic out (it needs minutes at 100,000 widgets)
#   -O  also time another build of formwright-cli (before a change) by
#       turns with this one, in both output modes, and give new / old
#
# Every run writes into a fresh empty folder. The sha256 lines identify the
# generated header and source, so that a change of the code can be shown to
# leave the output byte for byte the same.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build"
runs=5
sizes="1000 10000 100000"
limit=600
form_dir=""
with_uic=1
old_cli=""

while getopts "b:r:n:t:k:UO:h" option; do
  case $option in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) runs=$OPTARG ;;
    n) sizes=$OPTARG ;;
    t) limit=$OPTARG ;;
    k) form_dir=$OPTARG ;;
    U) with_uic=0 ;;
    O) old_cli=$(realpath "$OPTARG") ;;
    *) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

cli="$build/bin/formwright-cli"
floor="$build/bin/bench_floor"
tools="$cli $floor /usr/bin/time python3 sha256sum"
[ "$with_uic" = 1 ] && tools="$tools uic"
for tool in $tools; do
  if ! command -v "$tool" > /dev/null 2>&1; then
    echo "compare.sh: $tool not found (formwright-cli, bench_floor: build them; /usr/bin/time: apt-get install time)" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "$form_dir" ]; then
  form_dir="$scratch/forms"
fi
mkdir -p "$form_dir"

# run_once LABEL COMMAND... : runs the command in a fresh folder $scratch/out
# and sets $elapsed (seconds), $peak_kb and $status.
run_once() {
  rm -rf "$scratch/out"
  mkdir -p "$scratch/out"
  local start end
  start=$(date +%s%N)
  set +e
  /usr/bin/time -v -o "$scratch/time.txt" timeout "$limit" "$@" > "$scratch/log.txt" 2>&1
  status=$?
  set -e
  end=$(date +%s%N)
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
  peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time.txt")
}

take_digest() {
  digest=$(cd "$scratch/out/src" 2> /dev/null && sha256sum benchform.h benchform.cpp 2> /dev/null |
    awk '{ printf "%s%s %s", (NR > 1 ? "  " : ""), $2, $1 }')
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# measure NAME COMMAND... : sets ${NAME}_time, ${NAME}_peak (MB) and
# ${NAME}_bound ("" or ">" when the time limit was reached).
measure() {
  local name=$1
  shift
  local times=() peaks=() bound="" i
  for ((i = 0; i < runs; i++)); do
    run_once "$@"
    if [ "$status" -eq 124 ]; then
      bound=">"
      times=("$elapsed")
      peaks=("$peak_kb")
      break
    fi
    check_status "$@"
    times+=("$elapsed")
    peaks+=("$peak_kb")
  done
  set_figures "$name" "$bound" "${#times[@]}" "${times[@]}" "${peaks[@]}"
}

# measure_pair NAME_A NAME_B: runs $command_a and $command_b by turns, so
# that both meet the same state of a shared machine (its speed drifts
# between runs by half and more), and sets the figures of both as measure
# does. After each run of A, pair_hook is called (if set).
measure_pair() {
  local times_a=() peaks_a=() times_b=() peaks_b=() i
  for ((i = 0; i < runs; i++)); do
    run_once "${command_a[@]}"
    check_status "${command_a[@]}"
    times_a+=("$elapsed")
    peaks_a+=("$peak_kb")
    [ -n "${pair_hook:-}" ] && "$pair_hook"
    run_once "${command_b[@]}"
    check_status "${command_b[@]}"
    times_b+=("$elapsed")
    peaks_b+=("$peak_kb")
  done
  set_figures "$1" "" "$runs" "${times_a[@]}" "${peaks_a[@]}"
  set_figures "$2" "" "$runs" "${times_b[@]}" "${peaks_b[@]}"
}

check_status() {
  if [ "$status" -ne 0 ]; then
    echo "compare.sh: '$*' failed with status $status:" >&2
    tail -5 "$scratch/log.txt" >&2
    exit 1
  fi
}

# set_figures NAME BOUND COUNT TIMES... PEAKS...
set_figures() {
  local name=$1 bound=$2 count=$3
  shift 3
  local times=("${@:1:$count}") peaks=("${@:$((count + 1)):$count}")
  printf -v "${name}_time" '%s' "$(median "${times[@]}")"
  printf -v "${name}_peak" '%s' "$(awk -v k="$(median "${peaks[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')"
  printf -v "${name}_bound" '%s' "$bound"
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

echo "formwright-cli ($cli) against uic and the floor, whole processes"
echo "median of $runs runs, wall clock; peak resident memory from /usr/bin/time -v"
echo
printf '%8s %8s %10s %10s %7s %9s %9s %7s\n' N "form MB" "ours s" "uic s" ratio "ours MB" "uic MB" "memory"
floor_rows=()
old_rows=()

first_n="" first_ours="" first_uic="" first_uic_bound=""
digests=()
for n in $sizes; do
  form="$form_dir/bench_$n.ui"
  [ -f "$form" ] || python3 "$here/make_form.py" "$n" "$form"
  form_mb=$(awk -v s="$(stat -c %s "$form")" 'BEGIN { printf "%.1f", s / 1048576 }')

  command_a=("$cli" --project "$scratch/out" "$form")
  command_b=("$floor" "$form" "$scratch/out/floor.out")
  digest=""
  pair_hook=take_digest
  measure_pair ours floor
  ours_bound=""
  digests+=("N=$n $digest")
  floor_rows+=("$(printf '%8s %8s %10s %10s %7s %9s %9s %7s' "$n" "$form_mb" "$ours_time" "$floor_time" \
    "$(ratio "$ours_time" "$floor_time")" "$ours_peak" "$floor_peak" "$(ratio "$ours_peak" "$floor_peak")")")
  if [ "$with_uic" = 1 ]; then
    measure uic uic -o "$scratch/out/ui_benchform.h" "$form"
    # A limited uic time is a lower bound of uic's, so the ratios are upper bounds.
    ratio_bound=${uic_bound:+<}
    [ -n "$ours_bound" ] && ratio_bound=">"
    printf '%8s %8s %10s %10s %7s %9s %9s %7s\n' "$n" "$form_mb" \
      "$ours_bound$ours_time" "$uic_bound$uic_time" "$ratio_bound$(ratio "$ours_time" "$uic_time")" \
      "$ours_peak" "$uic_peak" "$ratio_bound$(ratio "$ours_peak" "$uic_peak")"
  else
    uic_time=1 uic_bound=""
    printf '%8s %8s %10s %10s %7s %9s %9s %7s\n' "$n" "$form_mb" "$ours_bound$ours_time" - - "$ours_peak" - -
  fi

  if [ -n "$old_cli" ]; then
    pair_hook=""
    for mode in default complete; do
      flags=()
      [ "$mode" = complete ] && flags=(--complete)
      command_a=("$cli" --project "$scratch/out" "${flags[@]}" "$form")
      command_b=("$old_cli" --project "$scratch/out" "${flags[@]}" "$form")
      measure_pair new old
      old_rows+=("$(printf '%8s %9s %10s %10s %7s %9s %9s %7s' "$n" "$mode" "$new_time" "$old_time" \
        "$(ratio "$new_time" "$old_time")" "$new_peak" "$old_peak" "$(ratio "$new_peak" "$old_peak")")")
    done
  fi

  if [ -z "$first_n" ]; then
    first_n=$n first_ours=$ours_time first_uic=$uic_time first_uic_bound=$uic_bound
  fi
  last_n=$n last_ours=$ours_time last_ours_bound=$ours_bound last_uic=$uic_time last_uic_bound=$uic_bound
done

echo
echo "against the floor (targets at the largest size: time at most 3x, peak memory at most 2x):"
printf '%8s %8s %10s %10s %7s %9s %9s %7s\n' N "form MB" "ours s" "floor s" ratio "ours MB" "floor MB" "memory"
printf '%s\n' "${floor_rows[@]}"
echo
if [ "$first_n" != "$last_n" ]; then
  growth() {
    awk -v t0="$1" -v t1="$2" -v n0="$first_n" -v n1="$last_n" \
      'BEGIN { printf "%.2f (exponent %.2f)", (t1 / t0) / (n1 / n0), log(t1 / t0) / log(n1 / n0) }'
  }
  echo "growth from N=$first_n to N=$last_n, time ratio / N ratio (target: at most 1.2):"
  echo "  formwright-cli $last_ours_bound$(growth "$first_ours" "$last_ours")"
  [ "$with_uic" = 1 ] && echo "  uic            $last_uic_bound$(growth "$first_uic" "$last_uic")"
  echo
fi
if [ -n "$old_cli" ]; then
  echo "against $old_cli, by turns (target: time within 5% of before):"
  printf '%8s %9s %10s %10s %7s %9s %9s %7s\n' N mode "new s" "old s" ratio "new MB" "old MB" memory
  printf '%s\n' "${old_rows[@]}"
  echo
fi
echo "sha256 of the generated files:"
printf '  %s\n' "${digests[@]}"
