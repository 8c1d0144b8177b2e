#!/usr/bin/env bash
# Builds the data-file fuzz target with clang and runs it for SECONDS (default 60).
# Exits non-zero on a finding (a crash, a sanitizer report, an uncaught exception, a broken
# invariant, an input that takes over 10 s or 2 GB); the input is kept in build-fuzz/findings/.
# New inputs that widen the coverage collect in build-fuzz/fuzz-corpus/ and are reused.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVGRAPH_FUZZ_BUILD:-$root/build-fuzz}

if [[ ! -f $build/CMakeCache.txt ]]; then
  CXX=clang++ cmake -S "$root" -B "$build" -DKOVGRAPH_FUZZ=ON -DKOVGRAPH_WINDOW=OFF -DKOVGRAPH_TESTS=OFF \
    -DKOVGRAPH_WERROR="${KOVGRAPH_WERROR:-OFF}"
fi
cmake --build "$build" -j"$(nproc)" --target data_file_fuzz

mkdir -p "$build/fuzz-corpus" "$build/fuzz-seeds" "$build/findings"
cp "$root"/examples/*.KOV "$build/fuzz-seeds/"

status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  "$build/data_file_fuzz" -max_total_time="$seconds" -max_len=200000 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -dict="$root/fuzz/data_file.dict" -artifact_prefix="$build/findings/" \
  "$build/fuzz-corpus" "$build/fuzz-seeds" "$root/fuzz/corpus" || status=$?
if [[ $status -ne 0 ]]; then
  echo "fuzz/run.sh: finding (status $status); inputs in $build/findings/:" >&2
  ls -l "$build/findings/" >&2
fi
exit "$status"
