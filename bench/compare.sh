#!/usr/bin/env bash
# Times formwright-cli against Qt's uic and against two floors of the job
# (bench_floor: read the form, one pass of Qt's stream reader, write as many
# bytes; bench_floor_pugixml: the same with pugixml parsing in place, where
# it is built) on the same synthetic forms, as whole processes: wall-clock
# median of several runs and peak resident memory (from /usr/bin/time -v)
# per form size, their ratios, and the growth of the time from the smallest
# to the largest size. formwright-cli in both output modes, --merge over an
# edited class and the floors are run by turns, one run of each after the
# other, so that a drift of the machine's speed meets all of them.
#
#   bench/compare.sh [-b BUILD_DIR] [-r RUNS] [-n "SIZES"] [-t SECONDS] [-k FORM_DIR] [-U] [-O OLD_CLI]
#                    [-F REAL_FORM_DIR] [-S SAMPLE]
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
#   -F  also compare with uic one process per form over the real forms
#       below this folder (bench/per_process.py: fresh runs and unchanged
#       reruns, CPU and wall time, medians of the per-form ratios)
#   -S  with -F: only this many forms, spread over the folder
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
real_forms=""
sample=0

while getopts "b:r:n:t:k:UO:F:S:h" option; do
  case $option in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) runs=$OPTARG ;;
    n) sizes=$OPTARG ;;
    t) limit=$OPTARG ;;
    k) form_dir=$OPTARG ;;
    U) with_uic=0 ;;
    O) old_cli=$(realpath "$OPTARG") ;;
    F) real_forms=$(realpath "$OPTARG") ;;
    S) sample=$OPTARG ;;
    *) sed -n '2,33p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

cli="$build/bin/formwright-cli"
floor="$build/bin/bench_floor"
pugi="$build/bin/bench_floor_pugixml"
with_pugi=1
[ -x "$pugi" ] || with_pugi=0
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
  if [ "${keep_out:-0}" = 1 ]; then
    keep_out=0
  else
    rm -rf "$scratch/out"
    mkdir -p "$scratch/out"
  fi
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

# The merge runs start from a class made with --merge from the form with
# another window title and then edited by hand (a line added at its end),
# so that each run merges the form's change into the user's.
make_merge_seed() {
  rm -rf "$scratch/seed"
  mkdir -p "$scratch/seed"
  sed 's|<string>Benchmark form</string>|<string>Benchmark form, earlier</string>|' "$1" > "$scratch/seed.ui"
  "$cli" --project "$scratch/seed" --merge "$scratch/seed.ui" > /dev/null
  printf '\n// Added by hand.\n' >> "$scratch/seed/src/benchform.cpp"
}

prepare_merge() {
  [ "$1" = merge ] || return 0
  rm -rf "$scratch/out"
  cp -a "$scratch/seed" "$scratch/out"
  keep_out=1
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

# measure_turns NAME... : runs the commands of the arrays cmd_NAME by turns,
# one run of each after the other, and sets the figures of each as measure
# does. After each run of the first, pair_hook is called (if set).
measure_turns() {
  local name i
  for name in "$@"; do
    eval "turn_times_$name=(); turn_peaks_$name=()"
  done
  for ((i = 0; i < runs; i++)); do
    for name in "$@"; do
      local -n command="cmd_$name"
      [ -n "${prepare_hook:-}" ] && "$prepare_hook" "$name"
      run_once "${command[@]}"
      check_status "${command[@]}"
      eval "turn_times_$name+=(\"\$elapsed\"); turn_peaks_$name+=(\"\$peak_kb\")"
      [ "$name" = "$1" ] && [ -n "${pair_hook:-}" ] && "$pair_hook"
      unset -n command
    done
  done
  for name in "$@"; do
    local -n times="turn_times_$name" peaks="turn_peaks_$name"
    set_figures "$name" "" "$runs" "${times[@]}" "${peaks[@]}"
    unset -n times peaks
  done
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
memory_rows=()
merge_rows=()
old_rows=()

first_n="" first_ours="" first_uic="" first_uic_bound=""
digests=()
for n in $sizes; do
  form="$form_dir/bench_$n.ui"
  [ -f "$form" ] || python3 "$here/make_form.py" "$n" "$form"
  form_mb=$(awk -v s="$(stat -c %s "$form")" 'BEGIN { printf "%.1f", s / 1048576 }')

  cmd_ours=("$cli" --project "$scratch/out" "$form")
  cmd_complete=("$cli" --project "$scratch/out" --complete "$form")
  cmd_merge=("$cli" --project "$scratch/out" --merge "$form")
  cmd_floor=("$floor" "$form" "$scratch/out/floor.out")
  cmd_pugi=("$pugi" "$form" "$scratch/out/floor.out")
  make_merge_seed "$form"
  turns=(ours complete merge floor)
  [ "$with_pugi" = 1 ] && turns+=(pugi)
  digest=""
  pair_hook=take_digest
  prepare_hook=prepare_merge
  measure_turns "${turns[@]}"
  prepare_hook=""
  ours_bound=""
  digests+=("N=$n $digest")
  [ "$with_pugi" = 1 ] || pugi_time=1 pugi_peak=1
  floor_rows+=("$(printf '%8s %8s %8s %8s %8s %8s %8s %9s %9s %9s' "$n" "$form_mb" "$ours_time" "$complete_time" \
    "$floor_time" "$pugi_time" "$(ratio "$ours_time" "$floor_time")" \
    "$(ratio "$ours_time" "$pugi_time")" "$(ratio "$complete_time" "$pugi_time")" \
    "$(ratio "$ours_time" "$pugi_time" | awk -v c="$(ratio "$complete_time" "$pugi_time")" '{ print ($1 > c ? $1 : c) }')")")
  memory_rows+=("$(printf '%8s %9s %9s %9s %9s %8s %9s %9s' "$n" "$ours_peak" "$complete_peak" "$floor_peak" \
    "$pugi_peak" "$(ratio "$ours_peak" "$floor_peak")" "$(ratio "$ours_peak" "$pugi_peak")" \
    "$(ratio "$complete_peak" "$pugi_peak")")")
  merge_rows+=("$(printf '%8s %9s %9s %7s %9s %9s %7s' "$n" "$merge_time" "$ours_time" "$(ratio "$merge_time" "$ours_time")" \
    "$merge_peak" "$ours_peak" "$(ratio "$merge_peak" "$ours_peak")")")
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
echo "against the floors, wall clock (target at the largest size: at most 4x the pugixml floor, both modes):"
printf '%8s %8s %8s %8s %8s %8s %8s %9s %9s %9s\n' N "form MB" "ours s" "compl s" "Qt fl s" "pugi s" "/Qt fl" \
  "/pugi" "compl/pugi" "worst"
printf '%s\n' "${floor_rows[@]}"
echo
echo "against the floors, peak memory in MB (target: at most 1.5x the pugixml floor, both modes):"
printf '%8s %9s %9s %9s %9s %8s %9s %9s\n' N ours complete "Qt floor" pugixml "/Qt fl" "/pugi" "compl/pugi"
printf '%s\n' "${memory_rows[@]}"
[ "$with_pugi" = 1 ] || echo "(bench_floor_pugixml not built: install libpugixml-dev; its columns are void)"
echo
echo "--merge over an edited class against a plain run (target: at most 2x in time and memory):"
printf '%8s %9s %9s %7s %9s %9s %7s\n' N "merge s" "plain s" ratio "merge MB" "plain MB" memory
printf '%s\n' "${merge_rows[@]}"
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
if [ -n "$real_forms" ] && [ "$with_uic" = 1 ]; then
  echo
  python3 "$here/per_process.py" --sample "$sample" "$cli" "$(command -v uic)" "$real_forms"
fi
