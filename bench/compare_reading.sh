#!/usr/bin/env bash
# The whole processes of kovgraph-replay's readings beside the usual tools on the same files,
# side by side in one run, each RUNS times (default 5), the best wall time and lowest peak RSS
# of each with their ratios:
#   --summary of 1,000 recordings   against one gnuplot running `stats` on each of them
#   --csv of LONG5000               against Python's csv module converting its samples
#   --figure x.pdf / x.png of it    against gnuplot's pdfcairo / pngcairo plotting them
# Usage: bench/compare_reading.sh [RUNS]
set -euo pipefail
runs=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
script=compare_reading.sh

for tool in gnuplot /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "$script: $tool is missing" >&2; exit 2; }
done
for terminal in pdfcairo pngcairo; do
  gnuplot -e 'set terminal' 2>&1 | grep -qw "$terminal" || { echo "$script: gnuplot lacks $terminal" >&2; exit 2; }
done

# shellcheck source=bench/release_replay.sh
source "$root/bench/release_replay.sh"

work=$(mktemp -d --tmpdir kovgraph-reading-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make_examples.py" "$work" >/dev/null
cd "$work"

# 1,000 recordings: the four examples in turn, under names of their own.
python3 - <<'PY'
import shutil
examples = ["FAST2V", "LONG5000", "REF1V5", "TIMED20V"]
for i in range(1000):
    shutil.copy(examples[i % 4] + ".KOV", "R%04d.KOV" % i)
PY
names=()
for i in $(seq -f '%04g' 0 999); do names+=("R$i"); done
{
  for name in "${names[@]}"; do
    echo "stats '$name.KOV' skip 14 using 1 nooutput"
    echo "print '$name.KOV', STATS_records, STATS_min, STATS_max, STATS_mean, STATS_index_min, STATS_index_max"
  done
} >stats.gp

cat >to_csv.py <<'PY'
import csv, sys
with open("LONG5000.KOV", newline="") as f:
    lines = f.read().split("\r\n")[14:14 + 5000]
out = csv.writer(sys.stdout)
out.writerow(["sample", "time_s", "volts"])
for k, text in enumerate(lines, 1):
    out.writerow([k, "%.12g" % ((k - 1) * 2e-05), float(text)])
PY

for terminal in pdfcairo pngcairo; do
  suffix=${terminal%cairo}
  size="842,595"
  [[ $terminal == pngcairo ]] && size="1123,794"
  cat >"figure-$suffix.gp" <<GNUPLOT
set terminal $terminal size $size font 'DejaVu Sans,9'
set output 'gnuplot.$suffix'
set title 'Mains adaptor ripple (LONG5000.KOV)'
set xlabel 'Time from the first sample (s)'
set ylabel 'Voltage (V)'
set grid
unset key
plot 'LONG5000.KOV' skip 14 every ::0::4999 using (\$0 * 2e-05):1 with lines
GNUPLOT
  # pdfcairo takes inches and pngcairo pixels.
  [[ $terminal == pdfcairo ]] && sed -i "s/size $size/size 11.69in,8.26in/" "figure-$suffix.gp"
done

measure() {  # one timed run: "SECONDS MAXRSS_KB"
  local start end rss
  start=$EPOCHREALTIME
  /usr/bin/time -v -o time.out "$@" >out.tmp 2>run.err || { cat run.err time.out >&2; exit 1; }
  end=$EPOCHREALTIME
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.out)
  awk -v s="$start" -v e="$end" -v r="$rss" 'BEGIN {printf "%.6f %d\n", e - s, r}'
}

best() {  # best wall time and lowest peak RSS over $runs runs
  local i t r bt="" br=""
  for ((i = 0; i < runs; i++)); do
    read -r t r < <(measure "$@")
    if [[ -z $bt ]] || awk -v a="$t" -v b="$bt" 'BEGIN {exit !(a < b)}'; then bt=$t; fi
    if [[ -z $br || $r -lt $br ]]; then br=$r; fi
  done
  echo "$bt $br"
}

row() {  # WHAT OURS_TIME OURS_RSS PEER PEER_TIME PEER_RSS
  awk -v w="$1" -v ot="$2" -v orss="$3" -v p="$4" -v pt="$5" -v prss="$6" 'BEGIN {
    printf "%s\n", w
    printf "  %-26s %9.1f ms   peak RSS %7d KB\n", "kovgraph-replay", ot * 1000, orss
    printf "  %-26s %9.1f ms   peak RSS %7d KB\n", p, pt * 1000, prss
    printf "  time ratio %.3f   memory ratio %.3f\n", ot / pt, orss / prss
  }'
}

echo "best of $runs runs each"
read -r a ar < <(best "$replay" --summary "${names[@]}")
"$replay" --summary "${names[@]}" | awk 'END {exit !(NR == 1001)}' || { echo "$script: --summary wrote no 1000 rows" >&2; exit 1; }
read -r b br < <(best gnuplot stats.gp)
row "--summary of 1,000 recordings" "$a" "$ar" "gnuplot stats, 1000 files" "$b" "$br"

read -r a ar < <(best "$replay" --csv LONG5000)
read -r b br < <(best python3 to_csv.py)
row "--csv of LONG5000 (5000 samples)" "$a" "$ar" "python3 csv module" "$b" "$br"

read -r a ar < <(best "$replay" --figure x.pdf LONG5000)
read -r b br < <(best gnuplot figure-pdf.gp)
[[ -s x.pdf && -s gnuplot.pdf ]] || { echo "$script: a PDF is missing" >&2; exit 1; }
row "--figure x.pdf of LONG5000" "$a" "$ar" "gnuplot pdfcairo" "$b" "$br"

read -r a ar < <(best "$replay" --figure x.png LONG5000)
read -r b br < <(best gnuplot figure-png.gp)
[[ -s x.png && -s gnuplot.png ]] || { echo "$script: a PNG is missing" >&2; exit 1; }
row "--figure x.png of LONG5000" "$a" "$ar" "gnuplot pngcairo" "$b" "$br"
