#!/usr/bin/env bash
# The real kovgraph in a real X server (Xvfb), driven by real key events (xdotool) and looked at
# through window grabs (xwd): the main screen and its colours, the keys, the CPU an idle viewer
# uses, the road to a graph and back, and every way of ending.
#
# usage: window_test.sh KOVGRAPH [KOVGRAPH_REPLAY]
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_test.sh KOVGRAPH [KOVGRAPH_REPLAY]}")
replay=${2:+$(realpath "$2")}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian: xvfb, xdotool)"
    exit 77
  fi
done
for tool in xwd python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (Debian: x11-apps, python3)"; exit 1; }
done

work=$(mktemp -d /tmp/kovgraph-window-test.XXXXXX)
xvfb_pid=""
app_pid=""
failures=0

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- The X server: a 1280x1024 desktop, on the first free display number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start:"
  cat "$work/xvfb.log"
  exit 1
fi
display=":$(head -n 1 "$work/display")"
echo "Xvfb on display $display"

# --- A data file to graph: a Fast recording of 400 samples in the 0 to 2 V range.
mkdir -p "$work/run" "$work/xdg"
chmod 700 "$work/xdg"
{
  printf '%s\r\n' "KOVALENTOMETER" "Voltage data logger" "Firmware 2.00" "Channel A" "Window test wave" \
    "Mode: fast" "Trigger: manual" "Number of samples:   400" \
    "Single sample time (sec):         0.0005" "Total sample period (sec):        0.2" \
    "Range: 2" "Offset: 0" "Calibration: factory" "End of header"
  awk 'BEGIN { for (i = 0; i < 400; i++) printf "%.3f\r\n", 1.0 + 0.6 * sin(i / 15.0) }'
} >"$work/run/RUN1.KOV"

x() { DISPLAY="$display" "$@"; }

# Starts kovgraph in the data folder, with SDL's dummy audio driver unless told "no-audio-driver"
# (then SDL finds what it can, and a machine without sound stays silent); sets app_pid and wid.
start_kovgraph() {
  local name=$1 unset_audio=() audio=(SDL_AUDIODRIVER=dummy)
  [ "${2:-}" = no-audio-driver ] && unset_audio=(-u SDL_AUDIODRIVER) audio=()
  # The leaks a sanitizer build would report at exit are those of the system's X, GL and D-Bus
  # libraries; they would turn every exit status into 1.
  (cd "$work/run" && exec env "${unset_audio[@]}" DISPLAY="$display" SDL_VIDEODRIVER=x11 "${audio[@]}" \
     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$kovgraph") \
    >"$work/$name.out" 2>"$work/$name.err" &
  app_pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(x xdotool search --name ' - kovgraph$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    fail "$name: no window named kovgraph appeared; standard error:"
    cat "$work/$name.err"
    return 1
  fi
  x xdotool mousemove 640 512
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  return 0
}

# Waits up to 10 s for kovgraph to end; sets status to its exit status (or "still running").
wait_for_exit() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    status="still running"
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=""
    return
  fi
  wait "$app_pid"
  status=$?
  app_pid=""
}

# Polls window grabs until all checks hold (up to about 10 s). Quiet unless it gives up.
expect_screen() {
  local what=$1
  shift
  local report=""
  for _ in $(seq 40); do
    if x xwd -id "$wid" -silent >"$work/shot.xwd" 2>/dev/null; then
      report=$(python3 "$here/xwd_probe.py" "$work/shot.xwd" "$@") && return 0
    fi
    sleep 0.25
  done
  echo "  $what did not appear:"
  echo "$report" | sed 's/^/    /'
  return 1
}

# One grab, checked once.
screen_is() {
  x xwd -id "$wid" -silent >"$work/shot.xwd" 2>/dev/null && python3 "$here/xwd_probe.py" "$work/shot.xwd" "$@" >/dev/null
}

keys() { x xdotool key --delay 60 "$@"; }

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$app_pid/stat"; }

# CPU used while waiting 3 s; fails only on what can only be a busy loop: more than
# LIMIT tenths of a second (default 5; a busy loop takes about 30).
measure_idle_cpu() {
  local where=$1 limit=${2:-5} before after
  before=$(cpu_ticks)
  sleep 3
  after=$(cpu_ticks)
  local used=$((after - before))
  echo "CPU used in 3 s waiting $where: $(awk -v t="$used" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }') s"
  if [ $((used * 10)) -gt $((limit * hz)) ]; then
    fail "kovgraph used more than $(awk -v l="$limit" 'BEGIN { printf "%.1f", l / 10 }') s of CPU in 3 s while waiting $where: a busy loop"
  fi
}

readonly LIGHT_GREY=170,170,170 CYAN=0,170,170 DARK_GREY=85,85,85 BLACK=0,0,0 YELLOW=255,255,85
readonly FRAME=61,121,202  # colour 15 recoloured to 15,30,50 on the graph
main_screen_checks=(cell 1 1 $LIGHT_GREY cell 1 6 $LIGHT_GREY cell 1 40 $CYAN cell 1 75 $CYAN
                    cell 5 5 $DARK_GREY cell 20 70 $DARK_GREY cell 17 30 $BLACK cell 25 1 $CYAN)

# === The main run: main screen, keys, idle CPU, a graph, and closing the window.
echo "--- main screen"
if start_kovgraph main; then
  expect_screen "the main screen in a 1280x960 window (640x480 doubled on a 1280x1024 desktop)" \
    size 1280 960 "${main_screen_checks[@]}" || fail "the main screen"

  # Alt+Enter is the window's own key: Enter must not reach the program (it would open the exit pop-up).
  keys alt+Return
  sleep 0.5
  keys alt+Return
  sleep 0.5
  expect_screen "the main screen, unchanged after Alt+Enter" cell 3 2 $DARK_GREY cell 1 1 $LIGHT_GREY ||
    fail "Alt+Enter reached the program"

  keys x  # not a menu key: a beep, nothing else
  keys Right
  expect_screen "the highlight on the second entry after Right" cell 1 10 $LIGHT_GREY cell 1 1 $CYAN ||
    fail "the Right key"
  keys Left
  expect_screen "the highlight back on Exit after Left" cell 1 1 $LIGHT_GREY cell 1 10 $CYAN || fail "the Left key"
  # Resizable: a smaller window shows the whole picture, sharp-scaled, centred between black bands.
  x xdotool windowsize "$wid" 1000 700
  expect_screen "the main screen in a 1000x700 window" size 1000 700 "${main_screen_checks[@]}" ||
    fail "the screen after resizing the window"
  x xdotool windowsize "$wid" 1280 960
  expect_screen "the main screen back at 1280x960" size 1280 960 "${main_screen_checks[@]}" ||
    fail "the screen after resizing the window back"
  sleep 1
  measure_idle_cpu "in the main menu"

  echo "--- a graph and back"
  graph_required=0
  if [ -n "$replay" ]; then
    cat >"$work/road.txt" <<'EOF'
key Right Enter
key Enter
type RUN1
key Enter
type y
key Space
key Enter
shot graph
key q
shot back
EOF
    (cd "$work/run" && "$replay" --out "$work/replay" "$work/road.txt" >"$work/replay.out" 2>&1)
    if [ "$(head -n 1 "$work/replay/graph.txt" 2>/dev/null)" = "mode 12" ] &&
       [ "$(head -n 1 "$work/replay/back.txt" 2>/dev/null)" = "mode 0" ]; then
      graph_required=1
    fi
  fi
  # Stages of the road; a stage that does not appear fails the test when the headless runner,
  # running the same program code, does reach the graph, and skips the rest otherwise.
  graph_stage() {
    local what=$1
    shift
    expect_screen "$what" "$@" && return 0
    if [ "$graph_required" = 1 ]; then
      fail "the road to the graph: $what (kovgraph-replay reaches the graph with the same keys)"
    else
      echo "SKIP graph part: $what did not appear, and kovgraph-replay does not reach the graph with these keys either: the graph is not built yet"
    fi
    return 1
  }
  keys Right Return
  if graph_stage "the scale menu" cell 3 9 $LIGHT_GREY cell 4 9 $CYAN cell 5 9 $CYAN; then
    keys Return
    if graph_stage "the file-name dialog" cell 12 30 $BLACK cell 12 63 $BLACK cell 5 5 $DARK_GREY; then
      # The line entry shows its cursor, an underline in the yellow of the entry, blinking.
      on=0 off=0
      for _ in $(seq 24); do
        if screen_is dot 11 41 3 15 $YELLOW; then on=1; else off=1; fi
        [ $on = 1 ] && [ $off = 1 ] && break
        sleep 0.1
      done
      [ $on = 1 ] || fail "the line entry shows no cursor at row 11, column 41"
      [ $off = 1 ] || fail "the cursor of the line entry does not blink"
      # Four pictures a second for the blinking cursor: cheap, but not nothing in software GL.
      measure_idle_cpu "in the line entry (cursor blinking)" 15
      type_delay=60
      x xdotool type --delay $type_delay RUN1
      keys Return
      sleep 0.5
      keys y
      sleep 1
      keys space
      if graph_stage "the samples-per-screen menu" cell 3 34 $LIGHT_GREY cell 4 34 $CYAN; then
        keys Return
        if graph_stage "the graph" pixel 71 300 $FRAME pixel 571 300 $FRAME pixel 0 300 $CYAN \
             count 72 24 570 424 $YELLOW 100; then
          measure_idle_cpu "on the graph"
          keys q
          graph_stage "the main screen after Q" "${main_screen_checks[@]}" && echo "graph shown and left with Q"
        fi
      fi
    fi
  fi

  echo "--- closing the window"
  x python3 "$here/x11_close.py" "$wid" || fail "could not send WM_DELETE_WINDOW"
  wait_for_exit
  [ "$status" = 0 ] || fail "closing the window: exit status $status, expected 0"
  [ -s "$work/main.err" ] && { echo "standard error of the main run:"; cat "$work/main.err"; }
fi

# === Signals end the program like closing the window, with the statuses a shell reports for them.
declare -A signal_status=([TERM]=143 [INT]=130)
for signal in TERM INT; do
  echo "--- SIG$signal"
  if start_kovgraph "sig$signal" no-audio-driver; then
    expect_screen "the main screen" "${main_screen_checks[@]}" || fail "the main screen before SIG$signal"
    keys x  # a beep wherever SDL finds a device, silence elsewhere
    sleep 0.5
    kill -"$signal" "$app_pid"
    wait_for_exit
    [ "$status" = "${signal_status[$signal]}" ] || fail "SIG$signal: exit status $status, expected ${signal_status[$signal]}"
    [ -s "$work/sig$signal.err" ] && { echo "standard error of the SIG$signal run:"; cat "$work/sig$signal.err"; }
  fi
done

# === The program's own end: Exit, then Enter in the confirmation.
echo "--- Exit"
if start_kovgraph exit; then
  expect_screen "the main screen" "${main_screen_checks[@]}" || fail "the main screen before Exit"
  keys Return
  expect_screen "the exit confirmation" cell 3 2 $LIGHT_GREY || fail "the exit confirmation"
  keys Return
  wait_for_exit
  [ "$status" = 0 ] || fail "Enter in the exit confirmation: exit status $status, expected 0"
fi

# === Without a display: one line on standard error, status 1.
echo "--- no display"
no_display_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/xdg")
for card in /dev/dri/card*; do
  if [ -w "$card" ]; then
    # A usable graphics card would let SDL take over the console; keep to X11 here.
    echo "note: $card is usable; testing without a display through SDL's X11 driver only"
    no_display_env=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR="$work/xdg")
    break
  fi
done
(cd "$work/run" && timeout 30 "${no_display_env[@]}" "$kovgraph" >"$work/nodisplay.out" 2>"$work/nodisplay.err")
status=$?
[ "$status" = 1 ] || fail "without a display: exit status $status, expected 1"
lines=$(wc -l <"$work/nodisplay.err")
[ "$lines" = 1 ] || fail "without a display: $lines lines on standard error, expected 1"
grep -q "needs a graphical display" "$work/nodisplay.err" || fail "without a display: the message does not say a display is needed"
grep -q "kovgraph-replay" "$work/nodisplay.err" || fail "without a display: the message does not suggest kovgraph-replay"
echo "without a display: $(cat "$work/nodisplay.err")"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window checks passed"
exit 0
