#!/usr/bin/env bash
# Reading values off the graph in the real window (Xvfb, XTEST pointer and key events through
# xdotool): the pointer marks the nearest sample, F2 shows a key cursor on it, Ctrl+Left/Right
# move it a sample and Ctrl+Shift+Left/Right a division, and it follows PgDn, End and Home. The
# cursor's reading (in the title, where the test can read it) equals the recording's own values
# read here with awk and its row of kovgraph-replay --csv, and a screenshot taken with the readout shown equals kovgraph-replay's
# shot of the same graph.
#
# usage: window_reading_test.sh KOVGRAPH KOVGRAPH_REPLAY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_reading_test.sh KOVGRAPH KOVGRAPH_REPLAY}")
replay=$(realpath "${2:?usage: window_reading_test.sh KOVGRAPH KOVGRAPH_REPLAY}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps

work=$(mktemp -d --tmpdir kovgraph-reading-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"

# A Fast recording of 1200 samples, 0.5 ms apart, each with a value of its own.
mkdir -p "$work/run" "$work/home/.config" "$work/replay"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
{
  printf '%s\r\n' "KOVALENTOMETER" "Voltage data logger" "Firmware 2.00" "Channel A" "Reading test" \
    "Mode: fast" "Trigger: manual" "Number of samples:  1200" \
    "Single sample time (sec):         0.0005" "Total sample period (sec):        0.6" \
    "Range: 2" "Offset: 0" "Calibration: factory" "End of header"
  awk 'BEGIN { for (i = 0; i < 1200; i++) printf "%.4f\r\n", 1.0 + 0.6 * sin(i / 15.0) + i / 100000.0 }'
} >"$work/run/READ.KOV"
(cd "$work/run" && "$replay" --graph READ --out "$work/replay" >/dev/null 2>&1) ||
  { echo "FAIL: kovgraph-replay --graph READ"; exit 1; }

# What the cursor on sample N must say: its number, (N - 1) x 0.5 ms, and the file's own text of
# its value (as a number: 1.2000 reads as 1.2).
expected_reading() {
  local n=$1
  awk -v n="$n" 'NR == 14 + n { sub(/\r$/, ""); printf "Sample %d  %.12g s  %.12g V\n", n, (n - 1) * 0.0005, $0 + 0 }' \
    "$work/run/READ.KOV"
}

# The same sample's row of kovgraph-replay --csv: its time and value as numbers.
(cd "$work/run" && "$replay" --csv READ --out "$work/read.csv") || { echo "FAIL: kovgraph-replay --csv READ"; exit 1; }
csv_reading() {
  awk -F, -v n="$1" 'NR == n + 1 { sub(/\r$/, ""); printf "Sample %d  %.12g s  %.12g V\n", $1, $2, $3 }' "$work/read.csv"
}

expect_title_reading() {
  local what=$1 n=$2 wanted title=""
  wanted="$(expected_reading "$n") - READ.KOV - $work/run - kovgraph"
  [ "$(csv_reading "$n")" = "$(expected_reading "$n")" ] ||
    fail "$what: --csv row $n says '$(csv_reading "$n")', the file '$(expected_reading "$n")'"
  for _ in $(seq 50); do
    title=$(x xdotool getwindowname "$wid" 2>/dev/null)
    # The title's figures as numbers, as the two readings above are.
    if [ "$(echo "$title" | awk '{ printf "Sample %d  %.12g s  %.12g V", $2, $3, $5 }') - ${title#* V - }" = "$wanted" ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "$what: the title is '$title', expected '$wanted'"
}


readonly MARKER=255,85,255 FRAME=61,121,202 YELLOW=255,255,85

start_xserver 1920x1080
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   HOME="$work/home" "$kovgraph" "$work/run/READ.KOV") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window reading "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
# The first start's window: 1440x1080 at 240,0, the graph scaled by 2.25.
expect_screen "the graph" size 1440 1080 pixel 71 300 $FRAME count 72 24 570 424 $YELLOW 100

# Window point of graphics pixel (X, Y): its middle.
window_x() { awk -v x="$1" 'BEGIN { printf "%d", (x + 0.5) * 2.25 }'; }
point_at() { x xdotool mousemove --window "$wid" "$(window_x "$1")" "$(window_x "$2")"; }

# 500 a screen: sample N of the first window at x 72 + N.
point_at 172 200
expect_screen "the marker at sample 100 (x 172)" count 172 30 172 420 $MARKER 300 count 171 30 171 420 $MARKER 0 ||
  true
python3 "$here/xwd_probe.py" "$work/shot.xwd" count 171 100 171 400 $MARKER 1 >/dev/null &&
  fail "the marker spills into the column left of sample 100"
keys F2
expect_title_reading "F2 with the pointer on sample 100" 100
# The screenshot with the readout and the cursor shown is the program's picture alone.
keys ctrl+F5
wait_for_screenshot
if [ -z "$shot" ]; then
  fail "Ctrl+F5 wrote no screenshot"
elif ! cmp -s "$shot" "$work/replay/READ.png"; then
  fail "the screenshot with the readout shown differs from kovgraph-replay --graph READ"
fi
# The pointer off the window: the cursor's marker stays, at its sample.
x xdotool mousemove 10 10
expect_screen "the cursor's marker at sample 100" count 172 30 172 420 $MARKER 300
keys ctrl+Right
expect_title_reading "Ctrl+Right" 101
keys ctrl+shift+Right
expect_title_reading "Ctrl+Shift+Right: a division, 20 samples" 121
keys ctrl+Left ctrl+shift+Left ctrl+shift+Left
expect_title_reading "Ctrl+Left and twice Ctrl+Shift+Left" 80
# The window moves under the cursor: it keeps its place on the plot. PgDn: 500 samples on.
keys Next
expect_title_reading "PgDn" 580
keys End
# The last window starts at entry 716: sample N at x N - 630 + 72 ... the cursor's x stays 152.
expect_title_reading "End" 782
keys Home
expect_title_reading "Home" 80
expect_screen "the cursor's marker after Home" count 152 30 152 420 $MARKER 300
# Right moves a division: sample 80 is still shown, and the cursor stays on it.
keys Right
expect_title_reading "Right" 80
expect_screen "the cursor's marker after Right, 20 pixels left" count 132 30 132 420 $MARKER 300
keys F2
for _ in $(seq 50); do
  [[ "$(x xdotool getwindowname "$wid")" == "READ.KOV - "* ]] && break
  sleep 0.1
done
[[ "$(x xdotool getwindowname "$wid")" == "READ.KOV - "* ]] || fail "F2 again: the reading stays in the title"
expect_screen "no marker with the cursor hidden and the pointer away" count 72 24 570 424 $MARKER 0 || true
python3 "$here/xwd_probe.py" "$work/shot.xwd" count 72 30 570 420 $MARKER 1 >/dev/null &&
  fail "a marker stays with the cursor hidden and the pointer off the plot"
# The wheel on the graph: a notch down is Right, up is Left, with Shift a screen (PgDn, PgUp).
printf 'key Right Enter Enter\ntype READ\nkey Enter Y Space Enter Home\nshot first\nkey Right\nshot right\nkey PgDn\nshot pgdn\n' \
  >"$work/wheel.txt"
(cd "$work/run" && "$replay" --out "$work/replay" "$work/wheel.txt" >/dev/null 2>&1)
point_at 300 200
keys Home
x xdotool click 5
screenshot_equals "a notch of the wheel down" "$work/replay/right.png"
x xdotool keydown shift click 5 keyup shift
screenshot_equals "Shift and a notch down" "$work/replay/pgdn.png"
x xdotool keydown shift click 4 keyup shift
x xdotool click 4
screenshot_equals "Shift and a notch up, then a notch up" "$work/replay/first.png"

# Leaving the graph ends the cursor: shown on the graph, then Q.
keys F2 q
for _ in $(seq 50); do
  [ "$(x xdotool getwindowname "$wid")" = "$work/run - kovgraph" ] && break
  sleep 0.1
done
[ "$(x xdotool getwindowname "$wid")" = "$work/run - kovgraph" ] ||
  fail "after Q the title is '$(x xdotool getwindowname "$wid")'"
# The keys reached nothing: back on the graph, it is the first window.
x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
wait_for_end "$app_pid" 10
app_pid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status"

# A recording the program cannot read: the box keeps its words, and the title and the notice
# over the picture say why for as long as the box shows.
head -n 3 "$work/run/READ.KOV" >"$work/run/SHORT.KOV"  # three of its 14 header fields
# Named on the command line it is refused before any window opens; typed in the dialog it
# leads to the box.
(cd "$work/run" && exec env ASAN_OPTIONS=detect_leaks=0 DISPLAY="$display" SDL_VIDEODRIVER=x11 \
   HOME="$work/home" "$kovgraph" "$work/run/SHORT.KOV") >"$work/short-arg.out" 2>"$work/short-arg.err" &
close_start_failure_box $! || fail "kovgraph SHORT.KOV: no message box"
wait $!
status=$?
[ "$status" = 2 ] || fail "kovgraph SHORT.KOV: status $status, expected 2"
[ "$(wc -l <"$work/short-arg.err")" = 1 ] && grep -q "SHORT.KOV is not shown" "$work/short-arg.err" ||
  fail "kovgraph SHORT.KOV: standard error is '$(cat "$work/short-arg.err")'"
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   HOME="$work/home" "$kovgraph") >"$work/short.out" 2>"$work/short.err" &
app_pid=$!
if find_viewer_window short "$work/short.err"; then
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  expect_screen "the main screen" cell 1 1 170,170,170
  keys Right Return Return
  sleep 0.5
  x xdotool type --delay 80 SHORT
  keys Return y
  cause=""
  for _ in $(seq 50); do
    cause=$(x xdotool getwindowname "$wid" 2>/dev/null)
    [[ "$cause" == "SHORT.KOV not shown: "*" - kovgraph" ]] && break
    sleep 0.1
  done
  [[ "$cause" == "SHORT.KOV not shown: "*" - kovgraph" ]] || fail "the missing-file box: the title is '$cause'"
  echo "the missing-file box's title: $cause"
  expect_screen "the cause's notice over the missing-file box" notice
  for _ in $(seq 100); do
    [ "$(x xdotool getwindowname "$wid")" = "$work/run - kovgraph" ] && break
    sleep 0.1
  done
  [ "$(x xdotool getwindowname "$wid")" = "$work/run - kovgraph" ] ||
    fail "after the missing-file box the title is '$(x xdotool getwindowname "$wid")'"
  expect_screen "no notice once the box is gone" no-notice
  kill -TERM "$app_pid"
  wait_for_end "$app_pid" 10
fi
app_pid=""

# Where the keys are named.
"$kovgraph" --help >"$work/help.out" 2>&1 || fail "kovgraph --help: status $?"
for doc in "$work/help.out" "$here/../../README.md" "$here/../../docs/man/kovgraph.1"; do
  for name in F2 Ctrl+Left Ctrl+Shift+Left; do
    grep -q -- "$name" "$doc" || fail "$(basename "$doc") does not name $name"
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all reading checks passed"
exit 0
