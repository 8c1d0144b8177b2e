# Sourced by the whole-process benchmarks: builds kovgraph-replay and kovgraph-thumbnailer in a
# Release build of its own (KOVGRAPH_RELEASE_BUILD, default build-release/) and sets `replay`
# and `thumbnailer` to them. Expects `root` and `script` (the benchmark's name for its
# messages) to be set.
build=${KOVGRAPH_RELEASE_BUILD:-$root/build-release}
log=$(mktemp --tmpdir kovgraph-release-build-XXXXXX.log)
if ! { [[ -f $build/CMakeCache.txt ]] ||
       cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOVGRAPH_WINDOW=OFF -DKOVGRAPH_TESTS=OFF; } >"$log" 2>&1 ||
   ! cmake --build "$build" -j"$(nproc)" --target kovgraph-replay kovgraph-thumbnailer >>"$log" 2>&1; then
  cat "$log" >&2
  echo "$script: the Release build failed" >&2
  exit 2
fi
rm -f "$log"
replay=$build/kovgraph-replay
thumbnailer=$build/kovgraph-thumbnailer
