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

# Every run of both, in turn: "COUNT GRAPH_US GRAPH_KB FLOOR_US" a line. Each is timed from its
# spawn to its end, so that no shell or timing program between them adds its own start to the
# figures: a lookup at 10,000 is about two milliseconds, and a shell's jitter would move the
# growth by a tenth. The peak RSS comes from a run of its own under /usr/bin/time, whose small
# process is what the child's memory counts from until it starts the program (Python's would be
# counted instead).
python3 - "$runs" "$work" "$replay" <<'PYTHON' >"$work/runs"
import os, shutil, subprocess, sys, time
runs, work, replay = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def run(folder, command):
    result = subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit("short_name_lookup.sh: %s failed in %s: %s" % (" ".join(command), folder, result.stderr.decode()))
def timed(folder, command):
    started = time.perf_counter_ns()
    run(folder, command)
    return (time.perf_counter_ns() - started) // 1000
def peak_kb(folder, command):
    report = os.path.join(work, "rss")
    run(folder, ["/usr/bin/time", "-f", "%M", "-o", report] + command)
    with open(report) as kilobytes:
        return int(kilobytes.read().split()[-1])
for _ in range(runs):
    for count in (1, 10000, 100000):
        folder = os.path.join(work, "folder-%d" % count)
        shutil.rmtree(os.path.join(work, "out"), ignore_errors=True)
        graph = [replay, "--graph", "RECORD~1", "--out", os.path.join(work, "out")]
        graph_us = timed(folder, graph)
        floor_us = timed(folder, [os.path.join(work, "folder_read_floor"), "."])
        graph_kb = peak_kb(folder, graph)
        print(count, graph_us, graph_kb, floor_us)
PYTHON
declare -A graph_us graph_kb floor_us
while read -r count us kb floor; do
  graph_us[$count]+="$us " graph_kb[$count]+="$kb " floor_us[$count]+="$floor "
done <"$work/runs"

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
