#!/bin/sh
# Builds the fuzz targets and runs one of them for the given number of seconds:
#   fuzz/run.sh SECONDS [libFuzzer options...]
#   FUZZ_TARGET=form   a form through the translator and the writers (default)
#   FUZZ_TARGET=run    a whole run of the process driver: form, project
#                      files, header data and switches (fuzz/fuzz_run_case.h)
#   FUZZ_TARGET=xml    the direct form reader against the stream reader
# The working corpus starts from the fixture forms of the tests and the
# seeds in fuzz/seeds/<target>/, and grows in FUZZ_CORPUS_DIR (default:
# fuzz/corpus/<target>). Findings (crash-*, leak-*, timeout-*, oom-*) go to
# FUZZ_ARTIFACT_DIR (default: <build dir>/artifacts/<target>).
#   FUZZ_JOBS=N        run N fuzzing processes (fork mode, keeps going after
#                      a finding); default 1, which stops at the first one
#   FUZZ_SKIP_BUILD=1  use the binaries that are already built
#   FUZZ_SEED_DIRS     more folders whose forms join the seeds (say, a
#                      collection of real forms kept outside the project)
#   FUZZ_TMPDIR        where the whole-run target makes its scratch folders
#                      (default /dev/shm where there is one: the checked
#                      saves sync every file, which a disk makes slow)
set -e
if [ $# -lt 1 ]; then
  echo "usage: $0 SECONDS [libFuzzer options...]" >&2
  exit 2
fi
seconds="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${FUZZ_TARGET:-form}"
case "$target" in
  form) max_len=262144 ;;
  run) max_len=131072 ;;
  xml) max_len=65536 ;;
  *) echo "FUZZ_TARGET is form, run or xml, not '$target'" >&2; exit 2 ;;
esac
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="${FUZZ_CORPUS_DIR:-$root/fuzz/corpus/$target}"
artifacts="${FUZZ_ARTIFACT_DIR:-$build/artifacts/$target}"
jobs="${FUZZ_JOBS:-1}"

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  FUZZ_BUILD_DIR="$build" sh "$root/fuzz/build.sh"
fi

mkdir -p "$corpus" "$artifacts"
# A bare form is a whole-run input too: every switch at its default. The
# compile check's kept forms stay out: a known fault among them that a check
# of the targets sees too would stop every run at its first input.
for seed in $(find "$root/tests" -name '*.ui' -type f -not -path '*/regressions/compile/*') \
    $(find "$root/fuzz/seeds/$target" -type f 2>/dev/null); do
  cp "$seed" "$corpus/seed-$(sha1sum "$seed" | cut -c1-16)"
done
for folder in ${FUZZ_SEED_DIRS:-}; do
  find "$folder" -name '*.ui' -type f -size -"$((max_len / 1024))"k | while read -r seed; do
    cp "$seed" "$corpus/seed-$(sha1sum "$seed" | cut -c1-16)"
  done
done
dict="$build/$target.dict"
cat "$root/fuzz/form.dict" > "$dict"
if [ -f "$root/fuzz/$target.dict" ]; then
  cat "$root/fuzz/$target.dict" >> "$dict"
fi

# Qt's own one-time allocations are not leaks of a single input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export FW_FUZZ_MACROS="${FW_FUZZ_MACROS:-$build/macros.txt}"
if [ -n "${FUZZ_TMPDIR:-}" ]; then
  export TMPDIR="$FUZZ_TMPDIR"
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

if [ "$jobs" -gt 1 ]; then
  parallel="-fork=$jobs -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
else
  parallel=""
fi
exec "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=$max_len \
  -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 $parallel "$@" "$corpus"
