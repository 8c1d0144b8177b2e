#!/usr/bin/env bash
# Ctrl+O in the real window, on a D-Bus session bus of the test's own that starts none of the
# machine's services (window_portal_test.sh meets the desktop's own portal): with no portal on it
# the notice over the picture says so (in full screen too) and how to open a recording otherwise;
# with a stand-in portal that answers as the desktop's does once the user chooses, the chosen
# recording's graph is shown, equal to kovgraph-replay's; answers no portal should give (a URI of
# another computer or a bad one, no URI, a file that is no recording) each get a notice that
# names what was wrong, and leave the graph shown.
#
# usage: window_chooser_test.sh KOVGRAPH KOVGRAPH_REPLAY FAKE_PORTAL
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or dbus-daemon).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_chooser_test.sh KOVGRAPH KOVGRAPH_REPLAY FAKE_PORTAL}")
replay=$(realpath "${2:?}")
portal=$(realpath "${3:?}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is not installed (Debian: dbus)"; exit 77; }

work=$(mktemp -d --tmpdir kovgraph-chooser-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"
bus_pid=""
portal_pid=""
stop_bus() {
  [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  cleanup
}
trap stop_bus EXIT

mkdir -p "$work/run" "$work/chosen" "$work/home/.config" "$work/replay"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
cp "$here/../../examples/FAST2V.KOV" "$work/run/"
cp "$here/../../examples/REF1V5.KOV" "$work/chosen/Reference cell.kov"
(cd "$work/chosen" && "$replay" --graph "Reference cell" --out "$work/replay" >/dev/null 2>&1) ||
  { echo "FAIL: kovgraph-replay --graph 'Reference cell'"; exit 1; }

dbus-daemon --config-file="$here/bare_session_bus.conf" --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
bus=$(head -n 1 "$work/bus")
[ -n "$bus" ] || { echo "FAIL: dbus-daemon gave no address"; exit 1; }


start_xserver 1920x1080
(cd "$work/run" && exec env -u XDG_CONFIG_HOME DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   DBUS_SESSION_BUS_ADDRESS="$bus" HOME="$work/home" "$kovgraph") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window chooser "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"

# No portal on the bus: the notice, in full screen.
x xdotool key F11
sleep 1
x xdotool key ctrl+o
expect_screen "the notice that no file chooser answered, in full screen" size 1920 1080 notice
wait_for_title "Ctrl+O with no portal" "no file chooser answered*drop a recording on the window*"
x xdotool key F11

# A portal that answers with a recording: its graph, in one step.
DBUS_SESSION_BUS_ADDRESS="$bus" "$portal" "$work/chosen/Reference cell.kov" >"$work/portal.out" 2>"$work/portal.err" &
portal_pid=$!
for _ in $(seq 50); do grep -q ready "$work/portal.out" && break; sleep 0.1; done
x xdotool key ctrl+o
wait_for_title "the chosen recording's graph" "REFERE~1.KOV*" 100
grep -q "^parent x11:" "$work/portal.out" || fail "the chooser was not given the window as its parent: $(cat "$work/portal.out")"
grep -q "^filter .*\*.KOV" "$work/portal.out" || fail "the chooser was not given the recordings' filter"
rm -f "$work/home/Pictures"/kovgraph-*.png
sleep 1
x xdotool key ctrl+F5
wait_for_screenshot
[ -n "$shot" ] && cmp -s "$shot" "$work/replay/Reference cell.png" ||
  fail "the chosen recording's graph differs from kovgraph-replay --graph"

# Answers no portal should give: a notice names what was wrong, and the graph stays.
printf 'not a recording\r\n' >"$work/chosen/notes.kov"
hostile=(
  "--uri https://example.org/A.KOV|the file chosen is not on this computer: https://example.org/A.KOV"
  "--uri file:///tmp/bad%zz.kov|the file chosen is not on this computer: file:///tmp/bad%zz.kov"
  "--no-uris|the file chooser's answer named no file"
  "--uris-as-string|the file chooser's answer named no file"
  "$work/chosen/notes.kov|Not opened: "
)
for entry in "${hostile[@]}"; do
  answer=${entry%%|*} wanted=${entry#*|}
  for _ in $(seq 100); do
    [[ "$(x xdotool getwindowname "$wid")" == REFERE~1.KOV* ]] && break
    sleep 0.1
  done
  : >"$work/portal.out"
  # shellcheck disable=SC2086 # the answer's words are the stand-in's arguments
  DBUS_SESSION_BUS_ADDRESS="$bus" "$portal" $answer >"$work/portal.out" 2>"$work/portal.err" &
  portal_pid=$!
  for _ in $(seq 50); do grep -q ready "$work/portal.out" && break; sleep 0.1; done
  x xdotool key ctrl+o
  title=""
  for _ in $(seq 50); do
    title=$(x xdotool getwindowname "$wid")
    [[ "$title" == *"$wanted"* ]] && break
    sleep 0.1
  done
  [[ "$title" == *"$wanted"* ]] || fail "a portal answering '$answer': the title is '$title', not '$wanted...'"
  wait "$portal_pid" 2>/dev/null
  portal_pid=""
done
wait_for_title "after the hostile answers, the graph's title" "REFERE~1.KOV*" 100

"$kovgraph" --help | grep -q "Ctrl+O" || fail "kovgraph --help does not name Ctrl+O"
grep -q "Ctrl+O" "$here/../../README.md" || fail "the README does not name Ctrl+O"
grep -q "Ctrl+O" "$here/../../docs/man/kovgraph.1" || fail "the manual page does not name Ctrl+O"

x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
wait_for_end "$app_pid" 10
app_pid=""
[ "$status" = 0 ] || fail "closing the window: exit status $status: $(cat "$work/app.err")"
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all file chooser checks passed"
exit 0
