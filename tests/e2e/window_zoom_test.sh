#!/usr/bin/env bash
# Zooming the graph in the real window (Xvfb, XTEST key events through xdotool): F7 sets the
# recording shown up again at the samples menu's next smaller count and moves the window to where
# the last one started, F8 to the next larger, F9 steps through the fine scales around the
# cursor's value, Backspace goes back through the views before, and a drag across the plot
# zooms to the count that best holds the stretch. Each
# picture (a Ctrl+F5 screenshot) equals kovgraph-replay's picture of that count moved there.
#
# usage: window_zoom_test.sh KOVGRAPH KOVGRAPH_REPLAY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_zoom_test.sh KOVGRAPH KOVGRAPH_REPLAY}")
replay=$(realpath "${2:?usage: window_zoom_test.sh KOVGRAPH KOVGRAPH_REPLAY}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps

work=$(mktemp -d --tmpdir kovgraph-zoom-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"

mkdir -p "$work/run" "$work/home/.config" "$work/replay"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
cp "$here/../../examples/LONG5000.KOV" "$work/run/"

# The window text's first number is 1000 after 50 Rights of 20 samples at 500 a screen, 100 of
# 10 at 250 and 250 of 4 at 100.
replay_graph_shot LONG5000 at500 --samples 500 --window 50
replay_graph_shot LONG5000 at250 --samples 250 --window 100
replay_graph_shot LONG5000 at100 --samples 100 --window 250
cmp -s "$work/replay/at500/LONG5000.png" "$work/replay/at250/LONG5000.png" &&
  fail "the replay's pictures at 500 and 250 are the same: the test would show nothing"

start_xserver 1920x1080
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   HOME="$work/home" "$kovgraph" "$work/run/LONG5000.KOV") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window zoom "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
sleep 1
# Two screens on: the window starts at 1000.
keys Next Next
screenshot_equals "two screens on at 500" "$work/replay/at500/LONG5000.png" 6
keys F7
screenshot_equals "F7 from 500 at 1000" "$work/replay/at250/LONG5000.png" 6
keys F8
screenshot_equals "F8 back out to 500" "$work/replay/at500/LONG5000.png" 6
zoom_key F7
zoom_key F7
screenshot_equals "F7 twice from 500" "$work/replay/at100/LONG5000.png" 6
keys BackSpace
screenshot_equals "Backspace after two zooms in" "$work/replay/at250/LONG5000.png" 6
keys BackSpace
screenshot_equals "Backspace again: the first view" "$work/replay/at500/LONG5000.png" 6
# Ctrl and a notch of the wheel up zooms in as F7 does, the pointer over the plot.
x xdotool mousemove --window "$wid" 700 500
x xdotool keydown ctrl click 4 keyup ctrl
screenshot_equals "Ctrl and a notch up" "$work/replay/at250/LONG5000.png" 6
# F9 with the cursor shown (the pointer off the window: in the middle of the plot): the 10 mV
# scale around the cursor's value to the millivolt, then the 1 mV one, then the user's own.
x xdotool mousemove 10 10
keys F2
title=""
for _ in $(seq 50); do
  title=$(x xdotool getwindowname "$wid" 2>/dev/null)
  [[ "$title" == "Sample "* ]] && break
  sleep 0.1
done
volts=$(echo "$title" | awk '{ for (i = 2; i <= NF; i++) if ($i == "V") { print $(i - 1); exit } }')
if [ -z "$volts" ]; then
  fail "F2: no reading in the title '$title'"
else
  reference=$(awk -v v="$volts" 'BEGIN { printf "%.3f", v }' | sed 's/0*$//; s/\.$//')
  echo "the cursor reads $volts V: the reference is $reference"
  replay_graph_shot LONG5000 fine10 --scale 1v --reference "$reference" --samples 250 --window 100
  replay_graph_shot LONG5000 fine1 --scale 0.1v --reference "$reference" --samples 250 --window 100
  cmp -s "$work/replay/fine10/LONG5000.png" "$work/replay/at250/LONG5000.png" &&
    fail "the replay's fine picture is the automatic one: the test would show nothing"
  keys F9
  screenshot_equals "F9: the 10 mV scale around $reference" "$work/replay/fine10/LONG5000.png" 6
  keys F9
  screenshot_equals "F9 again: the 1 mV scale" "$work/replay/fine1/LONG5000.png" 6
  keys F9
  screenshot_equals "F9 a third time: the automatic scale" "$work/replay/at250/LONG5000.png" 6
  # The cursor is shown again after each zoom: hidden, F7 keeps the window's start.
  keys F2
  keys F7
  screenshot_equals "F7 after the fine scales: 100 a screen" "$work/replay/at100/LONG5000.png" 6
  zoom_key F8
  zoom_key F8
  screenshot_equals "F8 twice: 500 at 1000" "$work/replay/at500/LONG5000.png" 6
fi

# A drag over samples 1000 to 1200 (at 500 a screen from 1000, sample N at x 72 + N - 1000)
# lands on the 250 count starting at 1000. Window point of graphics pixel X: its middle, the
# graph scaled by 2.25 in the first start's 1440 by 1080 window.
window_x() { awk -v x="$1" 'BEGIN { printf "%d", (x + 0.5) * 2.25 }'; }
x xdotool mousemove --window "$wid" "$(window_x 72)" "$(window_x 200)"
sleep 0.3
x xdotool mousedown 1
for x_at in 120 170 220 272; do
  x xdotool mousemove --window "$wid" "$(window_x "$x_at")" "$(window_x 200)"
  sleep 0.1
done
x xdotool mouseup 1
x xdotool mousemove 10 10
screenshot_equals "a drag over samples 1000 to 1200" "$work/replay/at250/LONG5000.png" 6
# Near the end the moves may come back from the last window (End, then PgUp) where that is the
# same window in fewer keys: the picture is the one 4752 Rights give at 25 a screen.
replay_graph_shot LONG5000 end25 --samples 25 --window 4752
keys End
sleep 1
zoom_key F7
zoom_key F7
zoom_key F7
screenshot_equals "End at 250 (4752 on), then F7 three times" "$work/replay/end25/LONG5000.png" 6
x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
wait_for_end "$app_pid" 10
app_pid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status"

# Where the keys are named.
"$kovgraph" --help >"$work/help.out" 2>&1 || fail "kovgraph --help: status $?"
for doc in "$work/help.out" "$here/../../README.md" "$here/../../docs/man/kovgraph.1"; do
  for name in F7 F8 F9 Backspace Ctrl+wheel; do
    grep -q -- "$name" "$doc" || fail "$(basename "$doc") does not name $name"
  done
  grep -qi -- "drag" "$doc" || fail "$(basename "$doc") does not name the drag"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all zoom checks passed"
exit 0
