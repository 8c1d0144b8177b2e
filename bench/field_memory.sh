#!/usr/bin/env bash
# Peak memory of the whole kovgraph-replay process for a recording whose caption (header field 5)
# is one long field: through the dialogs to the graph and a shot of it, which draws the caption
# and writes it into the shot's text. Prints the peak RSS beside the field's length and their
# ratio, for each length given in megabytes (default: 100).
# Usage: bench/field_memory.sh [MEGABYTES ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=field_memory.sh
sizes=("${@:-100}")

for tool in /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "field_memory.sh: $tool is missing" >&2; exit 2; }
done

# shellcheck source=bench/release_replay.sh
source "$root/bench/release_replay.sh"

work=$(mktemp -d --tmpdir kovgraph-field-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat >graph.script <<'SCRIPT'
key Right Enter
key Enter
type longcap
key Enter Y
key Space
key Down Down Down Down Enter
shot graph
SCRIPT

printf '%12s %14s %10s %10s\n' "field (MB)" "peak RSS (MiB)" "ratio" "wall (s)"
for megabytes in "${sizes[@]}"; do
  python3 - "$megabytes" <<'PYTHON'
import sys
length = int(sys.argv[1]) * 1000 * 1000
header = [b"KOVALENTOMETER", b"Voltage data logger", b"Firmware 2.00", b"Channel A", None, b"Mode: fast",
          b"Trigger: manual", b"Number of samples:    30",
          b"Single sample time (sec):".ljust(34) + b"0.0001", b"Total sample period (sec):".ljust(34) + b"0.003",
          b"Range: 2", b"Offset: 0", b"Calibration: factory", b"End of header"]
block = b"A" * (1 << 20)
with open("LONGCAP.KOV", "wb") as out:
    for line in header + [b"1.000"] * 30:
        if line is None:
            left = length
            while left:
                out.write(block[:min(left, len(block))])
                left -= min(left, len(block))
        else:
            out.write(line)
        out.write(b"\r\n")
PYTHON
  rm -rf shots
  /usr/bin/time -v "$replay" --out shots graph.script >events.txt 2>time.txt ||
    { cat time.txt >&2; echo "field_memory.sh: kovgraph-replay failed" >&2; exit 1; }
  grep -qx "shot graph" events.txt || { echo "field_memory.sh: the graph was not reached" >&2; exit 1; }
  peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt)
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' time.txt)
  awk -v mb="$megabytes" -v kb="$peak_kb" -v wall="$wall" \
    'BEGIN { printf "%12d %14.1f %10.2f %10.2f\n", mb, kb / 1024, kb * 1024 / (mb * 1e6), wall }'
  rm -f LONGCAP.KOV shots/*
done
