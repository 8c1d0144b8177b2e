#!/usr/bin/env bash
# The short-name lookup against its folder: `kovgraph-replay --graph RECORD~1` in folders of
# 10,000 and 100,000 recordings (whose long names all share the start RECORD), beside the same
# picture from a folder of that one recording (the run without the lookup) and beside the floor,
# a C program that only reads the folder's names once (bench/folder_read_floor.c). Medians of
# RUNS alternating runs (default 11); peak RSS of the whole process.
# Goals: the lookup in 100,000 at most 10x the one in 10,000, under 100 ms; the whole run's
# memory under 20 MB.
# Usage: bench/short_name_lookup.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=short_name_lookup.sh
runs=${1:-11}

for tool in /usr/bin/time python3 cc; do
  command -v "$tool" >/dev/null || { echo "$script: $tool is missing" >&2; exit 2; }
done
# shellcheck source=bench/release_replay.sh
source "$root/bench/release_replay.sh"

work=$(mktemp -d --tmpdir kovgraph-short-name-lookup-XXXXXX)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/folder_read_floor" "$root/bench/folder_read_floor.c"

# Folders of COUNT recordings: recording-000000.kov is the example, the rest are empty (only
# their names are read).
for count in 1 10000 100000; do
  python3 - "$work/folder-$count" "$count" "$root/examples/LONG5000.KOV" <<'PYTHON'
import os, shutil, sys
folder, count, example = sys.argv[1], int(sys.argv[2]), sys.argv[3]
os.mkdir(folder)
first = os.path.join(folder, "recording-000000.kov")
shutil.copyfile(example, first)
for n in range(1, count):
    open(os.path.join(folder, "recording-%06d.kov" % n), "wb").close()
PYTHON
done

# Prints "SECONDS KILOBYTES" for one run of the command in FOLDER.
measure() {
  local folder=$1
  shift
  (cd "$folder" && /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/errors") ||
    { echo "$script: $* failed in $folder: $(cat "$work/errors")" >&2; exit 1; }
  cat "$work/time"
}
# Wall time in milliseconds, to the microsecond, and peak RSS of the command.
run_ms() {
  local folder=$1
  shift
  local started ended
  started=$(date +%s%N)
  measure "$folder" "$@" >"$work/one"
  ended=$(date +%s%N)
  echo "$(( (ended - started) / 1000 )) $(cut -d' ' -f2 "$work/one")"
}

declare -A graph_us graph_kb floor_us
for ((run = 0; run < runs; run++)); do
  for count in 1 10000 100000; do
    rm -rf "$work/out"
    read -r us kb < <(run_ms "$work/folder-$count" "$replay" --graph 'RECORD~1' --out "$work/out")
    graph_us[$count]+="$us " graph_kb[$count]+="$kb "
    read -r us _ < <(run_ms "$work/folder-$count" "$work/folder_read_floor" .)
    floor_us[$count]+="$us "
  done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { echo "$1 / 1000" | bc -l; }
# The lookup: the run less the run in a folder of one; the floor's folder read: its run less its
# run in a folder of one (the process's own start).
printf '%10s %13s %12s %17s %10s %10s\n' recordings "--graph (ms)" "lookup (ms)" "folder read (ms)" "x floor" "RSS (MiB)"
graph_base=$(echo "${graph_us[1]}" | median)
floor_base=$(echo "${floor_us[1]}" | median)
declare -A lookup_us read_us
for count in 1 10000 100000; do
  g=$(echo "${graph_us[$count]}" | median)
  f=$(echo "${floor_us[$count]}" | median)
  k=$(echo "${graph_kb[$count]}" | median)
  lookup_us[$count]=$(( g > graph_base ? g - graph_base : 0 ))
  read_us[$count]=$(( f > floor_base ? f - floor_base : 0 ))
  printf '%10d %13.1f %12.1f %17.1f %10.2f %10.1f\n' "$count" "$(ms "$g")" "$(ms "${lookup_us[$count]}")" \
    "$(ms "${read_us[$count]}")" "$(echo "${lookup_us[$count]} / (${read_us[$count]} + 1)" | bc -l)" \
    "$(echo "$k / 1024" | bc -l)"
done
growth=$(echo "${lookup_us[100000]} / (${lookup_us[10000]} + 1)" | bc -l)
floor_growth=$(echo "${read_us[100000]} / (${read_us[10000]} + 1)" | bc -l)
printf 'lookup, 100,000 over 10,000: %.1fx (goal at most 10x; the folder read alone grows %.1fx)\n' \
  "$growth" "$floor_growth"
printf 'lookup at 100,000: %.1f ms (goal under 100 ms)\n' "$(ms "${lookup_us[100000]}")"
printf 'whole run at 100,000: %.1f MiB peak RSS (goal under 20 MB)\n' \
  "$(echo "$(echo "${graph_kb[100000]}" | median) / 1024" | bc -l)"
