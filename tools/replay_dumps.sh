#!/usr/bin/env bash
# Writes kovgraph-replay's output for a broad set of scenarios into DIR, so that a restructure
# or a change beside the screens can be checked byte for byte: run it before and after, then
# `diff -r BEFORE AFTER`. Covers every screen of the examples at every count and scale, the
# menus and dialogs with their refusals, the missing-file box, hostile files and refused
# command lines.
#   tools/replay_dumps.sh DIR [REPLAY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: replay_dumps.sh DIR [REPLAY]}
replay=$(realpath "${2:-$root/build/kovgraph-replay}")
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d --tmpdir kovgraph-dumps-XXXXXX)
trap 'rm -rf "$work"' EXIT

cp "$root"/examples/*.KOV "$work"/
python3 - "$work" <<'PY'
import random, sys, os
d = sys.argv[1]
def header(count, mode="fast", time="0.0001", period="0.05", caption="Hostile"):
    lines = ["KOVALENTOMETER", "Voltage data logger", "Firmware 2.00", "Channel A", caption,
             "Mode: " + mode, "Trigger: manual", "Number of samples: %5s" % count,
             "Single sample time (sec):         " + time, "Total sample period (sec):        " + period,
             "Range: 2", "Offset: 0", "Calibration: factory", "End of header"]
    return lines
def write(name, lines, sep="\r\n", tail=True):
    with open(os.path.join(d, name), "wb") as f:
        f.write((sep.join(lines) + (sep if tail else "")).encode("latin-1"))
samples = ["%.3f" % (1 + 0.5 * ((i % 40) / 40.0)) for i in range(500)]
write("SLOWFAST.KOV", header(500, time="0.05", period="25") + samples)
write("SHORTHDR.KOV", header(500)[:12])
write("FEWSAMP.KOV", header(500) + samples[:100])
write("MORESAMP.KOV", header(100) + samples)
write("COMMA.KOV", header(50, caption="Run 1, bench 2") + samples[:50])
write("QUOTED.KOV", header(50, caption='"Quoted" caption') + samples[:50])
write("LFONLY.KOV", header(50) + samples[:50], sep="\n")
write("NONUM.KOV", header(20) + ["abc"] * 20)
write("EMPTY.KOV", [], tail=False)
rng = random.Random(7)
with open(os.path.join(d, "BINARY.KOV"), "wb") as f:
    f.write(bytes(rng.randrange(256) for _ in range(4096)))
write("Capacitor-charge-2026.kov", header(30, caption="Long name") + samples[:30])
PY

cd "$work"
run() { # NAME ARGS...: one run's output folder, event lines and status
  local name=$1
  shift
  mkdir -p "$out/$name"
  local status=0
  "$replay" --out "$out/$name" "$@" >"$out/$name/events" 2>"$out/$name/stderr" || status=$?
  echo "$status" >"$out/$name/status"
}
script() { # NAME SCRIPT-TEXT
  printf '%s\n' "$2" >"$work/$1.script"
  run "script-$1" "$work/$1.script"
}

counts=(500 250 100 50 25)
for file in FAST2V LONG5000 REF1V5 TIMED20V; do
  for n in "${counts[@]}"; do
    run "graph-$file-auto-$n" --graph "$file" --samples "$n" --all
    run "graph-$file-1v-$n" --graph "$file" --scale 1v --reference 1.5 --samples "$n" --all
    run "graph-$file-01v-$n" --graph "$file" --scale 0.1v --reference 1.418 --samples "$n" --all
  done
  run "graph-$file-window3" --graph "$file" --samples 100 --window 3
done
for file in SLOWFAST SHORTHDR FEWSAMP MORESAMP COMMA QUOTED LFONLY NONUM EMPTY BINARY CAPACI~1 NOSUCH; do
  run "graph-$file" --graph "$file"
  run "graph-$file-all25" --graph "$file" --samples 25 --all
done
run "graph-own-name" --graph Capacitor-charge-2026.kov
run "refused-samples" --graph FAST2V --samples 7
run "refused-scale" --graph FAST2V --scale 2v
run "refused-reference" --graph FAST2V --scale 1v
run "refused-option" --bogus

to_graph="key Right Enter
key Enter
type FAST2V
key Enter Y
shot summary
key Space"
script main 'shot main
key Right
shot bar2
key Right
shot bar3
key Right
shot wrap
key Home
shot home
key Enter
shot exitpopup
key Esc
shot afteresc
key Right Enter
shot scale
key Down
shot scale2
key Down
shot scale3
key Esc
shot scaleesc'
script reference 'key Right Enter Down Enter
shot reference
type abc
key Enter
shot refused
type 1.5
key Enter
shot confirm
key N
shot again
type 99
key Enter
shot big
type 1.418
key Enter Y
shot name
key Esc
shot nameesc'
script filename 'key Right Enter Enter
shot name
type TOOLONGNAME
shot long
key Backspace Backspace Backspace Backspace
key Enter
shot confirm
key N
type fast2v
key Enter
shot confirm2
key Y
shot summary
key Space
shot samples
key Down Down
shot samples3
key Enter
shot graph
key Right PgDn End Left PgUp Home
shot moved
key q
shot back'
script missing 'key Right Enter Enter
type NOSUCH
key Enter Y
shot box
wait 1
shot later
wait 5
shot after'
for file in SLOWFAST SHORTHDR FEWSAMP NONUM BINARY EMPTY COMMA; do
  script "open-$file" "key Right Enter Enter
type $file
key Enter Y
shot box
wait 6
key Space
shot next
key Enter
shot graph
wait 6
shot end"
done
script exitmenu 'key Enter
shot popup
key Down
shot down
key Enter
shot after'
script ctrlc "$to_graph
key Ctrl+C
shot broken"
script typeahead "key Right Enter Enter
type REF1V5
key Enter Y Space Down Down Down Enter Right Right PgDn
shot ahead
key End
shot end
key q Right Right Enter
shot samplesmenu"
script samplesbar 'key Right Right Enter
shot samplesmenu
key Down Enter
shot chosen'
run "novga" --no-vga "$work/filename.script"
