#!/bin/sh
# Builds the fuzz target and runs it for the given number of seconds:
#   fuzz/run.sh SECONDS [libFuzzer options...]
# The working corpus starts from every fixture form of the tests and grows
# in FUZZ_CORPUS_DIR (default: fuzz/corpus-run). Findings (crash-*, leak-*,
# timeout-*, oom-*) go to FUZZ_ARTIFACT_DIR (default: <build dir>/artifacts).
#   FUZZ_JOBS=N        run N fuzzing processes (fork mode, keeps going after
#                      a finding); default 1, which stops at the first one
#   FUZZ_SKIP_BUILD=1  use the binary that is already built
set -e
if [ $# -lt 1 ]; then
  echo "usage: $0 SECONDS [libFuzzer options...]" >&2
  exit 2
fi
seconds="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="${FUZZ_CORPUS_DIR:-$root/fuzz/corpus-run}"
artifacts="${FUZZ_ARTIFACT_DIR:-$build/artifacts}"
jobs="${FUZZ_JOBS:-1}"

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  FUZZ_BUILD_DIR="$build" sh "$root/fuzz/build.sh"
fi

mkdir -p "$corpus" "$artifacts"
for form in $(find "$root/tests" -name '*.ui' -type f); do
  cp "$form" "$corpus/seed-$(sha1sum "$form" | cut -c1-16).ui"
done

# Qt's own one-time allocations are not leaks of a single input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

if [ "$jobs" -gt 1 ]; then
  parallel="-fork=$jobs -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
else
  parallel=""
fi
exec "$build/fuzz_form" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$root/fuzz/form.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 $parallel "$@" "$corpus"
