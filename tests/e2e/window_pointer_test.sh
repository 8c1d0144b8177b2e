#!/usr/bin/env bash
# Pointer input in the real window (Xvfb, XTEST clicks and wheel through xdotool): a click on a
# menu entry chooses it, a click outside a pop-up closes it as Esc does, a click on the
# confirmation line's Y answers it, clicks on the legend's arrows and <Q> act as those keys.
# Every picture reached is compared with kovgraph-replay's of the same choices.
#
# usage: window_pointer_test.sh KOVGRAPH KOVGRAPH_REPLAY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_pointer_test.sh KOVGRAPH KOVGRAPH_REPLAY}")
replay=$(realpath "${2:?usage: window_pointer_test.sh KOVGRAPH KOVGRAPH_REPLAY}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps

work=$(mktemp -d --tmpdir kovgraph-pointer-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"

mkdir -p "$work/run" "$work/home/.config" "$work/replay"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
cp "$here/../../examples/FAST2V.KOV" "$work/run/"
(cd "$work/run" && "$replay" --graph FAST2V --samples 100 --out "$work/replay/hundred" >/dev/null 2>&1 &&
   "$replay" --graph FAST2V --samples 100 --window 1 --out "$work/replay/right" >/dev/null 2>&1) ||
  { echo "FAIL: kovgraph-replay --graph FAST2V --samples 100"; exit 1; }


# The window is 1440x1080 with the picture filling it: a text cell is 18 by 43.2 window pixels,
# a graphics pixel 2.25 by 2.25.
click_cell() {
  x xdotool mousemove --window "$wid" "$(( ($2 - 1) * 18 + 9 ))" "$(awk -v r="$1" 'BEGIN { printf "%d", (r - 0.5) * 43.2 }')" click 1
}
click_graph_cell() {
  x xdotool mousemove --window "$wid" "$(awk -v c="$2" 'BEGIN { printf "%d", ((c - 1) * 8 + 4) * 2.25 }')" \
    "$(awk -v r="$1" 'BEGIN { printf "%d", ((r - 1) * 8 + 4) * 2.25 }')" click 1
}

readonly LIGHT_GREY=170,170,170 CYAN=0,170,170 DARK_GREY=85,85,85 BLACK=0,0,0
start_xserver 1920x1080
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   HOME="$work/home" "$kovgraph") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window pointer "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
expect_screen "the main screen" size 1440 1080 cell 1 1 $LIGHT_GREY cell 1 10 $CYAN

click_cell 1 15
expect_screen "the scale menu after a click on Select display graph" cell 3 9 $LIGHT_GREY cell 4 9 $CYAN cell 5 9 $CYAN
click_cell 15 60
expect_screen "the main screen after a click outside the scale menu" cell 3 9 $DARK_GREY cell 1 10 $LIGHT_GREY
click_cell 1 15
expect_screen "the scale menu again" cell 3 9 $LIGHT_GREY
click_cell 3 12
expect_screen "the file-name dialog after a click on the automatic scale" cell 12 30 $BLACK cell 5 5 $DARK_GREY
x xdotool type --delay 60 FAST2V
x xdotool key Return
sleep 0.5
click_cell 25 5
sleep 1
x xdotool key space
expect_screen "the samples menu" cell 3 34 $LIGHT_GREY cell 5 34 $CYAN
click_cell 5 36
screenshot_equals "the graph after clicks through the set-up (100 a screen)" "$work/replay/hundred/FAST2V.png"
# The legend's right arrow, then its left arrow, then the wheel.
click_graph_cell 60 57
screenshot_equals "a click on the legend's right arrow" "$work/replay/right/FAST2V.png"
click_graph_cell 60 39
screenshot_equals "a click on the legend's left arrow" "$work/replay/hundred/FAST2V.png"
x xdotool mousemove --window "$wid" 700 500 click 5
screenshot_equals "a notch of the wheel down" "$work/replay/right/FAST2V.png"
click_graph_cell 60 2
expect_screen "the main screen after a click on <Q>" cell 1 1 $LIGHT_GREY cell 1 10 $CYAN cell 5 5 $DARK_GREY

# A dropped file named like a recording that is none: refused, the run goes on, and full screen
# shows why over the picture.
echo "not a recording" >"$work/notrec.kov"
x xdotool key F11
sleep 1
x python3 "$here/x11_drop.py" "$wid" "$work/notrec.kov" || fail "the window took no drop of notrec.kov"
expect_screen "the refusal's notice over the picture in full screen" size 1920 1080 notice
title=$(x xdotool getwindowname "$wid")
[[ "$title" == "Not opened: notrec.kov: "* ]] || fail "a dropped notrec.kov: the title is '$title'"
expect_screen "the main screen still, after the refused drop" cell 1 1 $LIGHT_GREY cell 5 5 $DARK_GREY
# A dropped folder without recordings: refused with a notice. One with recordings: its main menu.
mkdir -p "$work/nothing" "$work/other"
cp "$work/run/FAST2V.KOV" "$work/other/"
x python3 "$here/x11_drop.py" "$wid" "$work/nothing" || fail "the window took no drop of a folder"
expect_screen "the notice of a folder without recordings" size 1920 1080 notice
title=$(x xdotool getwindowname "$wid")
[ "$title" = "Not opened: nothing holds no recording - kovgraph" ] || fail "a dropped empty folder: the title is '$title'"
x python3 "$here/x11_drop.py" "$wid" "$work/other" || fail "the window took no drop of a folder"
for _ in $(seq 50); do
  [ "$(x xdotool getwindowname "$wid")" = "$work/other - kovgraph" ] && break
  sleep 0.1
done
[ "$(x xdotool getwindowname "$wid")" = "$work/other - kovgraph" ] ||
  fail "a dropped folder with recordings: the title is '$(x xdotool getwindowname "$wid")'"
expect_screen "the dropped folder's main menu" cell 1 1 $LIGHT_GREY cell 5 5 $DARK_GREY
x xdotool key F11

# The pointer's part is named where the keys are.
"$kovgraph" --help >"$work/help.out" 2>&1 || fail "kovgraph --help: status $?"
for doc in "$work/help.out" "$here/../../README.md" "$here/../../docs/man/kovgraph.1"; do
  grep -qi "click" "$doc" || fail "$(basename "$doc") does not say what a click does"
done

x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
wait_for_end "$app_pid" 10
app_pid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status"
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all pointer checks passed"
exit 0
