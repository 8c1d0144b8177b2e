#!/usr/bin/env bash
# kovgraph-thumbnailer beside the desktop's own PNG thumbnailer, as a file manager runs them on
# a folder of files: each makes the 256-pixel thumbnail of the same picture FILES times in a row
# (default 200), kovgraph-thumbnailer from the recording (through the dialogs to the graph, then
# the shrink), gdk-pixbuf-thumbnailer from the replay's PNG of that graph. The whole loop is
# timed, best of ROUNDS (default 3); the time a file and the ratio are printed.
# Usage: bench/compare_thumbnailer.sh [FILES] [ROUNDS]
set -euo pipefail
files=${1:-200}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
script=compare_thumbnailer.sh

command -v gdk-pixbuf-thumbnailer >/dev/null ||
  { echo "$script: gdk-pixbuf-thumbnailer is missing (Debian: libgdk-pixbuf2.0-bin)" >&2; exit 2; }

# shellcheck source=bench/release_replay.sh
source "$root/bench/release_replay.sh"

work=$(mktemp -d /tmp/kovgraph-thumbnails-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make_examples.py" "$work" >/dev/null
cd "$work"
"$replay" --graph LONG5000 --out . >/dev/null
[[ -s LONG5000.png ]] || { echo "$script: no replay picture" >&2; exit 1; }

# Seconds for $files runs of the command, best of $rounds.
loop() {
  local best="" round i start end
  for ((round = 0; round < rounds; round++)); do
    start=$EPOCHREALTIME
    for ((i = 0; i < files; i++)); do "$@" >/dev/null 2>run.err || { cat run.err >&2; exit 1; }; done
    end=$EPOCHREALTIME
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

kov_time=$(loop "$thumbnailer" -s 256 LONG5000.KOV kov.png)
gdk_time=$(loop gdk-pixbuf-thumbnailer -s 256 LONG5000.png gdk.png)
[[ -s kov.png && -s gdk.png ]] || { echo "$script: a thumbnailer wrote nothing" >&2; exit 1; }

awk -v k="$kov_time" -v g="$gdk_time" -v n="$files" -v r="$rounds" 'BEGIN {
  printf "%d thumbnails of 256 pixels in a row, best of %d rounds (5000-sample recording)\n", n, r
  printf "  %-40s %7.2f ms a file\n", "kovgraph-thumbnailer (the .KOV)", k * 1000 / n
  printf "  %-40s %7.2f ms a file\n", "gdk-pixbuf-thumbnailer (its 640x480 PNG)", g * 1000 / n
  printf "  time ratio kovgraph/gdk-pixbuf %.3f\n", k / g
}'
