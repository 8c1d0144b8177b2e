#!/usr/bin/env bash
# The whole process of kovgraph-replay rendering the graph of a 5000-sample recording to a PNG
# (through the dialogs to 500 samples per screen, then a shot), beside gnuplot plotting the same
# 500 samples of the same file to a 640x480 PNG. Each runs RUNS times (default 7); the best wall
# time and the lowest peak RSS of each are printed with their ratios.
# Usage: bench/compare_gnuplot.sh [RUNS]
set -euo pipefail
runs=${1:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
script=compare_gnuplot.sh

for tool in gnuplot /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "compare_gnuplot.sh: $tool is missing" >&2; exit 2; }
done

# shellcheck source=bench/release_replay.sh
source "$root/bench/release_replay.sh"

work=$(mktemp -d --tmpdir kovgraph-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
[[ -n ${KOVGRAPH_KEEP_SHOTS:-} ]] && trap 'echo "shots kept in $work" >&2' EXIT
python3 "$root/tools/make_examples.py" "$work" >/dev/null
cd "$work"

cat >graph.script <<'SCRIPT'
key Right Enter
key Enter
type long5000
key Enter Y
key Space
key Enter
shot graph
SCRIPT

terminal=png
if gnuplot -e 'set terminal' 2>&1 | grep -qw pngcairo; then terminal=pngcairo; fi
cat >graph.gp <<GNUPLOT
set terminal $terminal size 640,480 background '#000000'
set output 'gnuplot.png'
set border lc rgb '#6080c0'
set grid lc rgb '#808080'
set xrange [0:499]
set yrange [0:2]
unset key
plot 'LONG5000.KOV' skip 14 every ::0::499 using 0:1 with lines lc rgb '#ffff55'
GNUPLOT

# One timed run: prints "SECONDS MAXRSS_KB". The wall time is taken around /usr/bin/time,
# whose own figure has only hundredths of a second; its peak RSS is the child's.
measure() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -v -o time.out "$@" >/dev/null 2>run.err || { cat run.err time.out >&2; exit 1; }
  end=$EPOCHREALTIME
  local rss
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.out)
  awk -v s="$start" -v e="$end" -v r="$rss" 'BEGIN {printf "%.6f %d\n", e - s, r}'
}

best() {  # best wall time and lowest peak RSS over $runs runs of the command
  local i t r bt="" br=""
  for ((i = 0; i < runs; i++)); do
    read -r t r < <(measure "$@")
    if [[ -z $bt ]] || awk -v a="$t" -v b="$bt" 'BEGIN {exit !(a < b)}'; then bt=$t; fi
    if [[ -z $br || $r -lt $br ]]; then br=$r; fi
  done
  echo "$bt $br"
}

read -r replay_time replay_rss < <(best "$replay" --out shots graph.script)
grep -qx 'shot graph' <("$replay" --out shots graph.script) || { echo "compare_gnuplot.sh: no graph shot" >&2; exit 1; }
read -r gnuplot_time gnuplot_rss < <(best gnuplot graph.gp)
[[ -s gnuplot.png ]] || { echo "compare_gnuplot.sh: gnuplot wrote no PNG" >&2; exit 1; }

awk -v rt="$replay_time" -v rr="$replay_rss" -v gt="$gnuplot_time" -v gr="$gnuplot_rss" -v n="$runs" -v term="$terminal" 'BEGIN {
  printf "best of %d runs, 5000-sample recording, 500 samples shown, 640x480 PNG\n", n
  printf "  %-18s %8.1f ms   peak RSS %7d KB\n", "kovgraph-replay", rt * 1000, rr
  printf "  %-18s %8.1f ms   peak RSS %7d KB\n", "gnuplot (" term ")", gt * 1000, gr
  printf "  time ratio replay/gnuplot %.3f   memory ratio %.3f\n", rt / gt, rr / gr
}'
