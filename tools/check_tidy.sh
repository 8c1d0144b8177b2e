#!/usr/bin/env bash
# The program's and the hosts' C++ sources against .clang-tidy, with the compile commands of a
# build made with clang (its flags are the ones clang-tidy understands): fails on any warning.
#
# usage: tools/check_tidy.sh [BUILD_DIR]   (default build-clang; configured here if missing)
# Exit status: 0 clean, 1 warnings, 2 no clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-clang}
run_clang_tidy=${RUN_CLANG_TIDY:-run-clang-tidy}
if ! command -v "$run_clang_tidy" >/dev/null; then
  echo "check_tidy: $run_clang_tidy is not installed (Debian: clang-tidy)" >&2
  exit 2
fi
# Configuring is enough: the generated sources (programs/Version.h, the icons) are made then.
if [ ! -f "$build/compile_commands.json" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVGRAPH_WERROR=ON >/dev/null
fi
# The program's layers and the hosts; the tests, benchmarks and fuzz targets are checked by
# their compilers and sanitizers.
sources="$PWD/(screen|state|ui|datafile|figure|graph|setup|app|host|programs)/.*\\.cpp\$"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$run_clang_tidy" -p "$build" -j "$(nproc)" -quiet "$sources" >"$output" 2>&1 || true
if grep -Eq "(warning|error):" "$output"; then
  grep -E -A3 "(warning|error):" "$output" | sed 's/\x1b\[[0-9;]*m//g'
  echo "check_tidy: clang-tidy found the above" >&2
  exit 1
fi
echo "check_tidy: no warning"
