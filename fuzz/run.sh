#!/bin/sh
# Builds the fuzz targets and runs one of them for the given number of seconds:
#   fuzz/run.sh SECONDS [libFuzzer options...]
#   FUZZ_TARGET=form   a form through the translator and the writers (default)
#   FUZZ_TARGET=run    a whole run of the process driver: form, project
#                      files, header data and switches (fuzz/fuzz_run_case.h)
# The working corpus starts from every fixture form of the tests and the
# seeds in fuzz/seeds/<target>/, and grows in FUZZ_CORPUS_DIR (default:
# fuzz/corpus/<target>). Findings (crash-*, leak-*, timeout-*, oom-*) go to
# FUZZ_ARTIFACT_DIR (default: <build dir>/artifacts/<target>).
#   FUZZ_JOBS=N        run N fuzzing processes (fork mode, keeps going after
#                      a finding); default 1, which stops at the first one
#   FUZZ_SKIP_BUILD=1  use the binaries that are already built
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
  *) echo "FUZZ_TARGET is form or run, not '$target'" >&2; exit 2 ;;
esac
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="${FUZZ_CORPUS_DIR:-$root/fuzz/corpus/$target}"
artifacts="${FUZZ_ARTIFACT_DIR:-$build/artifacts/$target}"
jobs="${FUZZ_JOBS:-1}"

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  FUZZ_BUILD_DIR="$build" sh "$root/fuzz/build.sh"
fi

mkdir -p "$corpus" "$artifacts"
# A bare form is a whole-run input too: every switch at its default.
for seed in $(find "$root/tests" -name '*.ui' -type f) $(find "$root/fuzz/seeds/$target" -type f 2>/dev/null); do
  cp "$seed" "$corpus/seed-$(sha1sum "$seed" | cut -c1-16)"
done
dict="$build/$target.dict"
cat "$root/fuzz/form.dict" > "$dict"
if [ "$target" = run ]; then
  cat "$root/fuzz/run.dict" >> "$dict"
fi

# Qt's own one-time allocations are not leaks of a single input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export FW_FUZZ_MACROS="${FW_FUZZ_MACROS:-$build/macros.txt}"

if [ "$jobs" -gt 1 ]; then
  parallel="-fork=$jobs -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
else
  parallel=""
fi
exec "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=$max_len \
  -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 $parallel "$@" "$corpus"
