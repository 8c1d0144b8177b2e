#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), or only the TARGETs
# named: data_file_fuzz (a recording's fields), short_names_fuzz (a folder's short names against
# the whole listing), settings_fuzz (the window's settings file, user-dirs.dirs), script_fuzz (a
# replay script), thumbnail_fuzz (a recording through the thumbnailer's whole run) and
# drop_plan_fuzz (a drop's text/uri-list).
# Exits non-zero on a finding (a crash, a sanitizer report, an uncaught exception, a broken
# invariant, an input that takes over 10 s or 2 GB); the input is kept in build-fuzz/findings/.
# New inputs that widen the coverage collect in build-fuzz/fuzz-corpus/TARGET/ (the first corpus
# folder given, where libFuzzer writes) and are reused; fuzz/corpus/ is only read.
# usage: fuzz/run.sh [SECONDS [TARGET...]]
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
  targets=(data_file_fuzz short_names_fuzz settings_fuzz script_fuzz thumbnail_fuzz drop_plan_fuzz)
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVGRAPH_FUZZ_BUILD:-$root/build-fuzz}

if [[ ! -f $build/CMakeCache.txt ]]; then
  CXX=clang++ cmake -S "$root" -B "$build" -DKOVGRAPH_FUZZ=ON -DKOVGRAPH_WINDOW=OFF -DKOVGRAPH_TESTS=OFF \
    -DKOVGRAPH_WERROR="${KOVGRAPH_WERROR:-OFF}"
fi
jobs=$(nproc)
((jobs > 8)) && jobs=8
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# Seeds: the example recordings for what reads recordings; a few of each kind for the rest.
seeds=$build/fuzz-seeds
mkdir -p "$seeds" "$build/findings"
for target in data_file_fuzz thumbnail_fuzz; do
  mkdir -p "$seeds/$target" && cp "$root"/examples/*.KOV "$seeds/$target/"
done
mkdir -p "$seeds/short_names_fuzz" "$seeds/settings_fuzz" "$seeds/script_fuzz" "$seeds/drop_plan_fuzz"
printf 'Capacitor-charge-2026.kov\nCapacitor-charge-2025.kov\ncapaci~1.kov\nFAST2V.KOV\nfast2v.kov\nCAPACI~2.KOV' \
  >"$seeds/short_names_fuzz/crowded"
printf 'recording-1.kov\nrecording-2.kov\nRECORD~1.KOV\nreco~10.kov\nRECORD~1.KOV' >"$seeds/short_names_fuzz/taken"
printf '# kept\nwidth=1280\nheight=960\nfull-screen=no\nscaling=whole\n' >"$seeds/settings_fuzz/window"
printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Bilder\\"x"\n' >"$seeds/settings_fuzz/user-dirs"
printf '# a script\nkey Right Enter\nkey Enter\ntype FAST2V\nkey Enter Y\nwait 0.5\nshot graph\n' \
  >"$seeds/script_fuzz/graph"
printf 'file:///home/ann/FAST2V.KOV\r\n# comment\r\nfile://localhost/a%%20b.kov\r\nrel.kov\r\nfile:rel.kov\r\n' \
  >"$seeds/drop_plan_fuzz/mixed"

status=0
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  options=() kept=()
  [[ $target == data_file_fuzz ]] && options=(-dict="$root/fuzz/data_file.dict") kept=("$root/fuzz/corpus")
  echo "=== $target for $seconds s"
  outcome=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$build/$target" -max_total_time="$seconds" -max_len=200000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${options[@]}" \
    "$corpus" "$seeds/$target" "${kept[@]}" >"$build/$target.log" 2>&1 || outcome=$?
  if [[ $outcome -ne 0 ]]; then
    cat "$build/$target.log"
    status=$outcome
  else
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|Done )' "$build/$target.log" || tail -n 3 "$build/$target.log"
  fi
done
if [[ $status -ne 0 ]]; then
  echo "fuzz/run.sh: finding (status $status); inputs in $build/findings/:" >&2
  ls -l "$build/findings/" >&2
fi
exit "$status"
