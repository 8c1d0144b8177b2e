#!/usr/bin/env bash
# The overview over the graph in the real window (Xvfb, XTEST events through xdotool): F3 shows
# the whole recording in a band over the plot with the window shown marked under it, a click on
# the band moves the graph there by its own keys, Esc hides it, leaving the graph hides it, and
# no screenshot (Ctrl+F5) holds it. And the key cursor (F2) is on the same sample after a zoom.
#
# usage: window_overview_test.sh KOVGRAPH KOVGRAPH_REPLAY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_overview_test.sh KOVGRAPH KOVGRAPH_REPLAY}")
replay=$(realpath "${2:?usage: window_overview_test.sh KOVGRAPH KOVGRAPH_REPLAY}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps

work=$(mktemp -d --tmpdir kovgraph-overview-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"

mkdir -p "$work/run" "$work/home/.config" "$work/replay"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
cp "$here/../../examples/LONG5000.KOV" "$work/run/"

# At 500 a screen a Right is 20 samples: window 1000 is 50 of them, window 2760 is 138.
replay_graph_shot LONG5000 at1000 --samples 500 --window 50
replay_graph_shot LONG5000 at2760 --samples 500 --window 138

# The band over the plot's columns 72 to 570, the window shown underlined in magenta in its rows
# 416 to 420 (graphics pixels), the whole recording drawn in light green above. Over 499 columns
# the 5000 samples are 10 or 11 a column: the window of samples 1000 to 1498 is columns 99 to 149
# of the band, x 171 to 221; that of 2760 to 3258 is columns 275 to 325, x 347 to 397.
readonly MARK=255,85,255 TRACE=85,255,85
mark_at() {
  local what=$1 first=$2 last=$3
  expect_screen "$what" count "$first" 416 "$first" 420 $MARK 5 count "$last" 416 "$last" 420 $MARK 5 \
    count "$first" 416 "$last" 420 $MARK $((5 * (last - first + 1))) count 72 330 570 410 $TRACE 499 || return 1
  # Nothing of the mark a column either side.
  python3 "$here/xwd_probe.py" "$work/shot.xwd" count $((first - 1)) 416 $((first - 1)) 420 $MARK 1 >/dev/null &&
    fail "$what: the mark spills into x $((first - 1))"
  python3 "$here/xwd_probe.py" "$work/shot.xwd" count $((last + 1)) 416 $((last + 1)) 420 $MARK 1 >/dev/null &&
    fail "$what: the mark spills into x $((last + 1))"
  return 0
}
no_overview() {
  local what=$1
  for _ in $(seq 20); do
    x xwd -id "$wid" -silent >"$work/shot.xwd" 2>/dev/null &&
      ! python3 "$here/xwd_probe.py" "$work/shot.xwd" count 0 0 639 479 $MARK 1 >/dev/null &&
      ! python3 "$here/xwd_probe.py" "$work/shot.xwd" count 72 300 570 424 $TRACE 1 >/dev/null && return 0
    sleep 0.25
  done
  fail "$what: the overview is still shown"
}

# The first number of the title's "Sample N" (the key cursor's reading); empty when none.
cursor_sample() {
  local title=""
  for _ in $(seq 50); do
    title=$(x xdotool getwindowname "$wid" 2>/dev/null)
    if [[ "$title" == "Sample "* ]]; then
      echo "$title" | awk '{ print $2 }'
      return 0
    fi
    sleep 0.1
  done
}

start_xserver 1920x1080
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   HOME="$work/home" "$kovgraph" "$work/run/LONG5000.KOV") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window overview "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
x xdotool mousemove 10 10
sleep 1
keys Next Next
screenshot_equals "two screens on at 500" "$work/replay/at1000/LONG5000.png" 6

keys F3
mark_at "F3 at window 1000" 171 221
screenshot_equals "a screenshot with the overview shown" "$work/replay/at1000/LONG5000.png" 3

# Window point of graphics pixel X: its middle, the graph scaled by 2.25 in the first start's
# 1440 by 1080 window. Column 300 of the band (x 372) holds samples 3007 to 3016: the window
# centred on 3011 starts at 2761, and the nearest the keys reach is 2760 (3 PgDn, 13 Right).
# A double click lands there too, and a click on the window it moved to stays there.
window_x() { awk -v x="$1" 'BEGIN { printf "%d", (x + 0.5) * 2.25 }'; }
x xdotool mousemove --window "$wid" "$(window_x 372)" "$(window_x 370)" click --repeat 2 --delay 20 1
x xdotool mousemove 10 10
screenshot_equals "a double click on the overview's column 300" "$work/replay/at2760/LONG5000.png" 6
x xdotool mousemove --window "$wid" "$(window_x 372)" "$(window_x 370)" click 1
x xdotool mousemove 10 10
screenshot_equals "a click on the window it moved to" "$work/replay/at2760/LONG5000.png" 3
mark_at "the mark after the click" 347 397

# Esc hides it and is not the program's: the graph is as it was.
keys Escape
no_overview "Esc"
screenshot_equals "after Esc" "$work/replay/at2760/LONG5000.png" 3
keys F3
mark_at "F3 again" 347 397
keys F3
no_overview "F3 pressed again"

# The key cursor (the pointer away: the window's middle sample) stays on its sample through a
# zoom in, a zoom out and Back; the overview shown stays shown.
keys F3
keys F2
before=$(cursor_sample)
if [ -z "$before" ]; then
  fail "F2: no cursor reading in the title '$(x xdotool getwindowname "$wid")'"
else
  echo "the cursor is on sample $before"
  zoom_key F7
  [ "$(cursor_sample)" = "$before" ] || fail "F7: the cursor is on sample '$(cursor_sample)', not $before"
  expect_screen "the overview after F7" count 72 330 570 410 $TRACE 499 count 72 416 570 420 $MARK 5
  zoom_key F8
  [ "$(cursor_sample)" = "$before" ] || fail "F8: the cursor is on sample '$(cursor_sample)', not $before"
  zoom_key BackSpace
  [ "$(cursor_sample)" = "$before" ] || fail "Backspace: the cursor is on sample '$(cursor_sample)', not $before"
  keys F2
fi

# Leaving the graph hides it; back on the main menu F3 is the program's again, as before.
keys q
no_overview "Q: the main menu"

x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
wait_for_end "$app_pid" 10
app_pid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status"

# Where the key is named.
"$kovgraph" --help >"$work/help.out" 2>&1 || fail "kovgraph --help: status $?"
for doc in "$work/help.out" "$here/../../README.md" "$here/../../docs/man/kovgraph.1"; do
  grep -q -- "F3" "$doc" || fail "$(basename "$doc") does not name F3"
  grep -qi -- "overview" "$doc" || fail "$(basename "$doc") does not name the overview"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all overview checks passed"
exit 0
