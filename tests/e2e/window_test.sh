#!/usr/bin/env bash
# The real kovgraph in real X servers (Xvfb), driven by real key events (xdotool) and looked at
# through window grabs (xwd): on a 1920x1080 desktop without a window manager and on a 1366x768
# one with openbox, the picture's rectangle in both screens, full screen, the window's size and
# hints, its icon, pointer and title, the screenshot key, the keys, the CPU an idle viewer uses
# and the time to its first frame, the road to a graph and back, the command line, and every
# way of ending.
#
# Each "===" part below is a section of its own, run alone when named (ctest runs each as a test
# of its own, window_SECTION), else all of them in turn.
#
# usage: window_test.sh KOVGRAPH [KOVGRAPH_REPLAY [SECTION]]
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: window_test.sh KOVGRAPH [KOVGRAPH_REPLAY [SECTION]]}")
replay=${2:+$(realpath "$2")}
sections=(no_window_manager command_line one_step kept startup_notification openbox signals own_end no_display)
wanted=${3:-all}
if [ "$wanted" != all ] && [[ " ${sections[*]} " != *" $wanted "* ]]; then
  echo "window_test.sh: no section $wanted; the sections are: ${sections[*]}" >&2
  exit 2
fi

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps

work=$(mktemp -d --tmpdir kovgraph-window-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"

# --- A data file to graph: a Fast recording of 400 samples in the 0 to 2 V range.
mkdir -p "$work/run" "$work/xdg" "$work/home/.config" "$work/elsewhere"
chmod 700 "$work/xdg"
# The pictures folder the screenshot key writes into; it does not exist yet.
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
{
  printf '%s\r\n' "KOVALENTOMETER" "Voltage data logger" "Firmware 2.00" "Channel A" "Window test wave" \
    "Mode: fast" "Trigger: manual" "Number of samples:   400" \
    "Single sample time (sec):         0.0005" "Total sample period (sec):        0.2" \
    "Range: 2" "Offset: 0" "Calibration: factory" "End of header"
  awk 'BEGIN { for (i = 0; i < 400; i++) printf "%.3f\r\n", 1.0 + 0.6 * sin(i / 15.0) }'
} >"$work/run/RUN1.KOV"

# Starts kovgraph in the data folder (or in FROM with ARGS, when given), with SDL's dummy audio
# driver unless told "no-audio-driver" (then SDL finds what it can, and a machine without sound
# shows the bell) or "no-sound-device" (nothing can play); sets app_pid and wid. The home folder
# is $work/home unless start_home says otherwise, the program $kovgraph unless start_program does.
start_kovgraph() {
  local name=$1 audio_mode=${2:-} from=${3:-$work/run}
  shift $(($# < 3 ? $# : 3))
  local unset_audio=(-u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u DESKTOP_STARTUP_ID) audio=(SDL_AUDIODRIVER=dummy)
  # Each run starts from the first start's settings, unless the test keeps what the last left.
  [ "${keep_settings:-0}" = 1 ] || rm -f "${start_home:-$work/home}/.config/kovgraph/window"
  [ "$audio_mode" = no-audio-driver ] && unset_audio+=(-u SDL_AUDIODRIVER) audio=()
  [ "$audio_mode" = no-sound-device ] && audio=(SDL_AUDIODRIVER=no-such-driver)
  # In a sanitizer build a leak turns the exit status checked below into LeakSanitizer's; the
  # suppressions (lsan_system_libraries.supp) leave out only the system's X, GL and D-Bus libraries.
  (cd "$from" && exec env "${unset_audio[@]}" DISPLAY="$display" SDL_VIDEODRIVER=x11 "${audio[@]}" \
     HOME="${start_home:-$work/home}" ${startup_id:+DESKTOP_STARTUP_ID="$startup_id"} \
     "${start_program:-$kovgraph}" "$@") \
    >"$work/$name.out" 2>"$work/$name.err" &
  app_pid=$!
  find_viewer_window "$name" "$work/$name.err" || return 1
  x xdotool mousemove 700 500
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  return 0
}

# The window's geometry: sets win_w, win_h, win_x, win_y.
window_geometry() {
  eval "$(x xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print "win_x=" $NF } /Absolute upper-left Y/ { print "win_y=" $NF }
                                      /Width:/ { print "win_w=" $NF } /Height:/ { print "win_h=" $NF }')"
}

# Polls until the window is W by H at X, Y (up to 5 s).
expect_geometry() {
  local what=$1 w=$2 h=$3 wx=$4 wy=$5
  for _ in $(seq 50); do
    window_geometry
    [ "$win_w $win_h $win_x $win_y" = "$w $h $wx $wy" ] && return 0
    sleep 0.1
  done
  fail "$what: the window is ${win_w}x$win_h at $win_x,$win_y, expected ${w}x$h at $wx,$wy"
  return 1
}

# Polls the title until it is TITLE (up to 5 s).
expect_title() {
  local title=""
  for _ in $(seq 50); do
    title=$(x xdotool getwindowname "$wid" 2>/dev/null)
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the title is '$title', expected '$1'"
  return 1
}

# Polls until the pointer is WANTED (hidden or shown), up to 5 s.
expect_pointer() {
  local got=""
  for _ in $(seq 50); do
    got=$(x python3 "$here/x11_watch.py" pointer)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the pointer is $got, expected $1"
}

# The size hints, the icon and the pointer: what a desktop citizen gives the window manager.
check_desktop_citizen() {
  local where=$1 hints icon
  hints=$(x xprop -id "$wid" WM_NORMAL_HINTS)
  echo "$hints" | grep -q "minimum size: 720 by 540" || fail "$where: no minimum size of 720x540 in WM_NORMAL_HINTS: $hints"
  # Every size of the icon: _NET_WM_ICON holds width, height and the pixels of each in turn.
  icon=$(x xprop -id "$wid" -notype 32c _NET_WM_ICON | python3 -c '
import sys
text = sys.stdin.read()
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
sizes, at = [], 0
while at + 1 < len(values):
    sizes.append("%dx%d" % (values[at], values[at + 1]))
    at += 2 + values[at] * values[at + 1]
print(" ".join(sizes))')
  [ "$icon" = "16x16 24x24 32x32 48x48 64x64 128x128" ] || fail "$where: the window's icons are '$icon'"
  expect_bypass "$where, in a window" absent
  # Still over the picture: hidden; moved: shown; still again: hidden.
  expect_pointer hidden "$where, the pointer left still over the picture"
  x xdotool mousemove_relative 5 5
  expect_pointer shown "$where, right after the pointer moved"
  expect_pointer hidden "$where, the pointer still again"
}

# Polls until _NET_WM_BYPASS_COMPOSITOR is WANTED (absent, or present as 1), up to 5 s.
expect_bypass() {
  local where=$1 wanted=$2 got=""
  for _ in $(seq 50); do
    got=$(x xprop -id "$wid" _NET_WM_BYPASS_COMPOSITOR 2>/dev/null)
    case $wanted in
      absent) [[ "$got" == *"not found"* || "$got" == *"no such atom"* ]] && return 0 ;;
      present) [[ "$got" == *"= 1" ]] && return 0 ;;
    esac
    sleep 0.1
  done
  fail "$where: _NET_WM_BYPASS_COMPOSITOR should be $wanted: $got"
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

# CPU used while waiting 3 s; fails only on what can only be a busy loop: more than
# LIMIT tenths of a second (default 5; a busy loop takes about 30).
measure_idle_cpu() {
  local where=$1 limit=${2:-5} before after
  before=$(cpu_ticks "$app_pid")
  sleep 3
  after=$(cpu_ticks "$app_pid")
  local used=$((after - before))
  echo "CPU used in 3 s waiting $where: $(awk -v t="$used" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }') s"
  if [ $((used * 10)) -gt $((limit * hz)) ]; then
    fail "kovgraph used more than $(awk -v l="$limit" 'BEGIN { printf "%.1f", l / 10 }') s of CPU in 3 s while waiting $where: a busy loop"
  fi
}

# CPU used over 10 s, reported only (the machine running the tests may be busy with others).
report_cpu_10s() {
  local before after
  before=$(cpu_ticks "$app_pid")
  sleep 10
  after=$(cpu_ticks "$app_pid")
  echo "CPU used over 10 s $1: $(awk -v t="$((after - before))" -v hz="$hz" 'BEGIN { printf "%.2f s (%.1f%% of a core)", t / hz, t / hz * 10 }')"
}

readonly LIGHT_GREY=170,170,170 CYAN=0,170,170 DARK_GREY=85,85,85 BLACK=0,0,0 YELLOW=255,255,85 RED=170,0,0
readonly FRAME=61,121,202  # colour 15 recoloured to 15,30,50 on the graph
main_screen_checks=(cell 1 1 $LIGHT_GREY cell 1 6 $LIGHT_GREY cell 1 40 $CYAN cell 1 75 $CYAN
                    cell 5 5 $DARK_GREY cell 20 70 $DARK_GREY cell 17 30 $BLACK cell 25 1 $CYAN)

# The replay runner's shots of the road to the graph: the same program code with the same keys.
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
graph_checks=(pixel 71 300 $FRAME pixel 571 300 $FRAME pixel 0 300 $CYAN count 72 24 570 424 $YELLOW 100)
# From the main menu to the file-name dialog, with its blinking cursor.
to_file_name_dialog() {
  keys Right Return
  graph_stage "the scale menu" cell 3 9 $LIGHT_GREY cell 4 9 $CYAN cell 5 9 $CYAN || return 1
  keys Return
  graph_stage "the file-name dialog" cell 12 30 $BLACK cell 12 63 $BLACK cell 5 5 $DARK_GREY
}
# From the file-name dialog to the graph of RUN1.
file_name_to_graph() {
  x xdotool type --delay 60 RUN1
  keys Return
  sleep 0.5
  keys y
  sleep 1
  keys space
  graph_stage "the samples-per-screen menu" cell 3 34 $LIGHT_GREY cell 4 34 $CYAN || return 1
  keys Return
  graph_stage "the graph" "${graph_checks[@]}"
}

# Listens for the first window mapped, starts kovgraph, and reports the time to its first
# frame: the window is mapped only with its first picture drawn.
start_kovgraph_timed() {
  local name=$1 ready="$work/map-ready" mapped="$work/map-time"
  rm -f "$ready" "$mapped"
  x python3 "$here/x11_watch.py" first-map "$ready" >"$mapped" &
  local watcher=$!
  for _ in $(seq 50); do [ -e "$ready" ] && break; sleep 0.05; done
  local started
  started=$(date +%s.%N)
  start_kovgraph "$name" || { kill "$watcher" 2>/dev/null; return 1; }
  wait "$watcher"
  [ -s "$mapped" ] && echo "time to the first frame: $(awk -v a="$started" -v b="$(cat "$mapped")" 'BEGIN { printf "%.3f s", b - a }')"
  return 0
}

# === Without a window manager, 1920x1080: the picture, full screen, the desktop citizen, the
# keys, a graph and its screenshot, and closing the window.
section_no_window_manager() {
use_xserver 1920x1080
echo "--- main screen, no window manager"
if start_kovgraph_timed main; then
  expect_screen "the main screen in a 1440x1080 window (the largest 4:3 on a 1920x1080 desktop)" \
    size 1440 1080 picture "${main_screen_checks[@]}" || fail "the main screen"
  expect_title "$work/run - kovgraph"
  check_desktop_citizen "no window manager"

  # Full screen, twice over: the picture whole and centred on the display, and back.
  for key in F11 alt+Return; do
    keys "$key"
    expect_geometry "$key without a window manager" 1920 1080 0 0 &&
      { expect_screen "the main screen full screen after $key" size 1920 1080 picture "${main_screen_checks[@]}" ||
          fail "full screen with $key: the picture is not whole and centred"; }
    expect_bypass "full screen with $key" present
    keys "$key"
    expect_geometry "$key again, back to the window" 1440 1080 240 0
    expect_bypass "back in a window after $key" absent
  done
  # Neither key reached the program: Enter would have opened the exit pop-up.
  expect_screen "the main screen, unchanged after Alt+Enter" size 1440 1080 cell 3 2 $DARK_GREY cell 1 1 $LIGHT_GREY ||
    fail "Alt+Enter reached the program"
  # F12: whole-number scaling only, then sharp scaling again. The text screen takes 2 across and
  # 2 down in 1440x1080, and every pixel is an exact block: no blended colour anywhere.
  keys F12
  expect_screen "the main screen scaled by whole factors" --whole-text picture only-palette "$work/replay/back.png" \
    "${main_screen_checks[@]}" || fail "F12: the text screen is not scaled by whole factors alone"
  keys F12
  expect_screen "the main screen sharp-scaled again" picture "${main_screen_checks[@]}" || fail "F12 again"

  keys x  # not a menu key: a beep, nothing else
  keys Right
  expect_screen "the highlight on the second entry after Right" cell 1 10 $LIGHT_GREY cell 1 1 $CYAN ||
    fail "the Right key"
  keys Left
  expect_screen "the highlight back on Exit after Left" cell 1 1 $LIGHT_GREY cell 1 10 $CYAN || fail "the Left key"
  # Resizable: a smaller window shows the whole picture, sharp-scaled, centred between black bands.
  x xdotool windowsize "$wid" 1000 700
  expect_screen "the main screen in a 1000x700 window" size 1000 700 picture "${main_screen_checks[@]}" ||
    fail "the screen after resizing the window"
  x xdotool windowsize "$wid" 1280 960
  expect_screen "the main screen at 1280x960" size 1280 960 "${main_screen_checks[@]}" ||
    fail "the screen after resizing the window back"
  sleep 1
  measure_idle_cpu "in the main menu"

  echo "--- a graph, its screenshot, and back"
  if to_file_name_dialog; then
    # The line entry shows its cursor, an underline in the yellow of the entry, blinking.
    on=0 off=0
    for _ in $(seq 24); do
      if screen_is dot 11 41 3 15 $YELLOW; then on=1; else off=1; fi
      [ $on = 1 ] && [ $off = 1 ] && break
      sleep 0.1
    done
    [ $on = 1 ] || fail "the line entry shows no cursor at row 11, column 41"
    [ $off = 1 ] || fail "the cursor of the line entry does not blink"
    measure_idle_cpu "in the line entry (cursor blinking)"
    if file_name_to_graph; then
      expect_screen "the graph in the text screen's rectangle" size 1280 960 picture || fail "the graph's rectangle"
      expect_title "RUN1.KOV - $work/run - kovgraph"
      measure_idle_cpu "on the graph"
      keys Print
      wait_for_screenshot
      if [ -z "$shot" ]; then
        fail "Print wrote no kovgraph-*.png into the pictures folder $work/home/Pictures"
      else
        [[ "$(basename "$shot")" =~ ^kovgraph-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "the screenshot is named $(basename "$shot")"
        expect_title "Screenshot saved as ~/Pictures/$(basename "$shot") - kovgraph"
        if [ -s "$work/replay/graph.png" ]; then
          if cmp -s "$shot" "$work/replay/graph.png"; then
            echo "screenshot $(basename "$shot") is byte-identical to the replay shot"
          else
            fail "the screenshot differs from kovgraph-replay's shot of the same graph"
          fi
        fi
      fi
      ls "$work/run"/*.png >/dev/null 2>&1 && fail "a picture was written into the recordings' folder"
      keys ctrl+F5
      for _ in $(seq 50); do
        [ "$(ls "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | wc -l)" -ge 2 ] && break
        sleep 0.1
      done
      [ "$(ls "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | wc -l)" -ge 2 ] || fail "Ctrl+F5 wrote no second screenshot"
      # In full screen the title cannot be seen: the notice over the picture says where the
      # screenshot went, and the file is still the replay's shot, notice or not.
      keys F11
      expect_geometry "F11 on the graph" 1920 1080 0 0
      expect_screen "the graph full screen, no notice yet" no-notice || fail "a notice before the screenshot"
      count_before=$(ls "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | wc -l)
      keys ctrl+F5
      expect_screen "the screenshot's notice in full screen" notice || fail "no notice of the screenshot in full screen"
      newest=$(ls -t "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | head -n 1)
      [ "$(ls "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | wc -l)" -gt "$count_before" ] ||
        fail "Ctrl+F5 in full screen wrote no screenshot"
      if [ -s "$work/replay/graph.png" ] && [ -n "$newest" ]; then
        cmp -s "$newest" "$work/replay/graph.png" && echo "full-screen screenshot with its notice shown: equal to the replay shot" ||
          fail "the full-screen screenshot differs from the replay shot"
      fi
      expect_screen "the notice gone after a few seconds" no-notice || fail "the notice stays"
      keys F11
      expect_screen "the graph back in its 1280x960 window" size 1280 960 || fail "F11 again on the graph"
      keys F12
      expect_screen "the graph scaled by whole factors" --whole picture only-palette "$work/replay/graph.png" ||
        fail "F12: the graph is not scaled by whole factors alone"
      keys F12
      # The figure keys: a PDF of the whole recording (Shift+F6) and of the window shown (F6)
      # into the pictures folder, said in the title; the graph drops F6, and stays as it was.
      keys shift+F6
      for _ in $(seq 50); do
        ls "$work/home/Pictures"/kovgraph-RUN1-*.pdf >/dev/null 2>&1 && break
        sleep 0.1
      done
      figure=$(ls "$work/home/Pictures"/kovgraph-RUN1-*.pdf 2>/dev/null | head -n 1)
      if [ -z "$figure" ]; then
        fail "Shift+F6 wrote no kovgraph-RUN1-*.pdf into the pictures folder"
      else
        [[ "$(basename "$figure")" =~ ^kovgraph-RUN1-[0-9]{8}-[0-9]{6}\.pdf$ ]] || fail "the figure is named $(basename "$figure")"
        expect_title "Figure saved as ~/Pictures/$(basename "$figure") - kovgraph"
        if command -v pdfinfo >/dev/null; then
          pdfinfo "$figure" | grep -q '^Pages: *1$' && echo "Shift+F6 wrote a one-page PDF figure" ||
            fail "the figure $(basename "$figure") is not a one-page PDF"
        fi
      fi
      keys F6
      for _ in $(seq 50); do
        [ "$(ls "$work/home/Pictures"/kovgraph-RUN1-*.pdf 2>/dev/null | wc -l)" -ge 2 ] && break
        sleep 0.1
      done
      [ "$(ls "$work/home/Pictures"/kovgraph-RUN1-*.pdf 2>/dev/null | wc -l)" -ge 2 ] || fail "F6 wrote no second figure"
      ls "$work/run"/*.pdf >/dev/null 2>&1 && fail "a figure was written into the recordings' folder"
      expect_screen "the graph after the figure keys" size 1280 960 picture || fail "the figure keys changed the graph"
      keys q
      graph_stage "the main screen after Q" "${main_screen_checks[@]}" && echo "graph shown and left with Q"
      expect_title "$work/run - kovgraph"
    fi
  fi

  echo "--- closing the window"
  x python3 "$here/x11_close.py" "$wid" || fail "could not send WM_DELETE_WINDOW"
  wait_for_exit
  [ "$status" = 0 ] || fail "closing the window: exit status $status, expected 0"
  [ -s "$work/main.err" ] && { echo "standard error of the main run:"; cat "$work/main.err"; }
fi
}

# === The command line: a folder, a recording, and what cannot be used.
section_command_line() {
use_xserver 1920x1080
"$kovgraph" --help >"$work/help.out" 2>&1 || fail "kovgraph --help: status $?"
for hostkey in "Alt+Enter" "F11" "F12" "Print" "Ctrl+F5"; do
  grep -q "$hostkey" "$work/help.out" || fail "kovgraph --help does not list $hostkey"
done
"$kovgraph" --version | grep -Eq '^kovgraph [0-9]+\.[0-9]+' || fail "kovgraph --version names no version"
echo "--- kovgraph FOLDER and kovgraph FOLDER/RECORDING"
if start_kovgraph folder "" "$work/elsewhere" "$work/run"; then
  expect_title "$work/run - kovgraph"
  kill -TERM "$app_pid"
  wait_for_exit
fi
if start_kovgraph recording "" "$work/elsewhere" "$work/run/RUN1.KOV"; then
  graph_stage "the graph of the recording given" "${graph_checks[@]}" && echo "the recording given opened in one step"
  expect_title "RUN1.KOV - $work/run - kovgraph"
  keys q
  graph_stage "the main screen after Q" "${main_screen_checks[@]}"
  expect_title "$work/run - kovgraph"
  kill -TERM "$app_pid"
  wait_for_exit
fi
echo "not a recording" >"$work/run/notes.txt"
echo "not a recording either" >"$work/run/notrec.kov"  # named like one: refused before a window opens
# Each refused with status 2 and a line on standard error; standard error is no terminal here,
# as from a launcher, so the line is also shown in a message box, which is closed in turn.
for bad in "$work/missing" "$work/run/MISSING.KOV" "$work/run/notes.txt" "$work/run/notrec.kov" "--bogus" "$work/run $work/run" \
           "/etc/passwd" "--version extra" "--help $work/run"; do
  # shellcheck disable=SC2086 # the cases of two words
  (cd "$work/elsewhere" && exec env ASAN_OPTIONS=detect_leaks=0 DISPLAY="$display" timeout 20 "$kovgraph" $bad \
     >"$work/bad.out" 2>"$work/bad.err") &
  bad_pid=$!
  close_start_failure_box "$bad_pid" || fail "kovgraph $bad: no message box appeared"
  wait "$bad_pid"
  status=$?
  [ "$status" = 2 ] || fail "kovgraph $bad: exit status $status, expected 2"
  [ -s "$work/bad.out" ] && fail "kovgraph $bad: wrote to standard output"
  [ -s "$work/bad.err" ] || fail "kovgraph $bad: no message on standard error"
done
}

# === One step to the graph: a recording named on the command line, one dropped on the window (a
# real XDND drop), a file that is no recording dropped, one that cannot be read, and starts with
# nothing to show. Each screen is compared with kovgraph-replay's of the same recording.
section_one_step() {
use_xserver 1920x1080
echo "--- one step to the graph"
mkdir -p "$work/long" "$work/other" "$work/bad" "$work/empty-home" "$work/prefix/bin" \
  "$work/prefix/share/kovgraph/examples"
cp "$work/run/RUN1.KOV" "$work/long/Capacitor-charge-2026.kov"
cp "$here/../../examples/REF1V5.KOV" "$work/other/Reference cell, drift.kov"
echo "not a recording" >"$work/other/notes.txt"
if [ "$(id -u)" = 0 ]; then
  mkfifo "$work/bad/Unreadable.kov"  # nothing stops root from reading a file; nothing reads a FIFO
else
  cp "$work/run/RUN1.KOV" "$work/bad/Unreadable.kov"
  chmod 000 "$work/bad/Unreadable.kov"
fi
if [ -n "$replay" ]; then
  (cd "$work/long" && "$replay" --graph Capacitor-charge-2026 --out "$work/replay-one-step" >/dev/null 2>&1)
  (cd "$work/other" && "$replay" --graph "REFERE~1" --out "$work/replay-one-step" >/dev/null 2>&1)
  printf 'key Right Enter\nkey Enter\ntype UNREAD~1\nkey Enter Y\nshot box\n' >"$work/box.txt"
  (cd "$work/bad" && "$replay" --out "$work/replay-one-step" "$work/box.txt" >/dev/null 2>&1)
fi
# Presses Print and compares the screenshot with kovgraph-replay's shot REPLAY_PNG (when there is one).
screenshot_is() {
  local what=$1 expected=$2
  rm -f "$work/home/Pictures"/kovgraph-*.png
  keys Print
  wait_for_screenshot
  if [ -z "$shot" ]; then
    fail "$what: Print wrote no screenshot"
  elif [ ! -s "$expected" ]; then
    echo "SKIP comparing $what: kovgraph-replay made no shot of it"
  elif cmp -s "$shot" "$expected"; then
    echo "$what: byte-identical to kovgraph-replay's shot"
  else
    fail "$what: the screen differs from kovgraph-replay's shot $(basename "$expected")"
  fi
}
if start_kovgraph long-name "" "$work/elsewhere" "$work/long/Capacitor-charge-2026.kov"; then
  graph_stage "the graph of a recording with a long name" "${graph_checks[@]}"
  expect_title "CAPACI~1.KOV - Capacitor-charge-2026.kov - $work/long - kovgraph"
  screenshot_is "kovgraph Capacitor-charge-2026.kov" "$work/replay-one-step/Capacitor-charge-2026.png"

  x python3 "$here/x11_drop.py" "$wid" "$work/other/notes.txt" || fail "the window took no drop of notes.txt"
  expect_title "Not opened: notes.txt is not a recording: its name does not end in .KOV - kovgraph"
  grep -q "not opened: notes.txt" "$work/long-name.err" || fail "a dropped notes.txt: no message on standard error"
  expect_screen "the graph, still shown after a drop of notes.txt" "${graph_checks[@]}" ||
    fail "a dropped file that is no recording replaced the graph"

  x python3 "$here/x11_drop.py" "$wid" "$work/other/Reference cell, drift.kov" ||
    fail "the window took no drop of a recording"
  expect_title "REFERE~1.KOV - Reference cell, drift.kov - $work/other - kovgraph" &&
    screenshot_is "a recording dropped on the window" "$work/replay-one-step/REFERE~1.png"
  keys q
  graph_stage "the main screen after Q on the dropped recording's graph" "${main_screen_checks[@]}"
  expect_title "$work/other - kovgraph"
  kill -TERM "$app_pid"
  wait_for_exit
fi
if start_kovgraph unreadable "" "$work/elsewhere" "$work/bad/Unreadable.kov"; then
  # The box shows for 5 s; then the program goes back to its main screen, and no key of the
  # set-up lands there. A slow build (with the sanitizers) may still be in the set-up at the first
  # look, so the shot waits for the box's red interior.
  expect_screen "the missing-file box" cell 11 30 $RED cell 13 30 $RED ||
    fail "an unreadable recording: no missing-file box"
  screenshot_is "an unreadable recording, on the missing-file box" "$work/replay-one-step/box.png"
  sleep 5
  expect_screen "the main screen after the missing-file box" "${main_screen_checks[@]}" ||
    fail "after the missing-file box the keys of the set-up went on"
  kill -TERM "$app_pid"
  wait_for_exit
fi
# From the desktop's menu: no argument, in a home folder without recordings. With nothing kept,
# the examples installed beside the program; with the folder last opened kept, that folder.
cp "$kovgraph" "$work/prefix/bin/kovgraph"
cp "$here/../../examples/"*.KOV "$work/prefix/share/kovgraph/examples/"
if start_home="$work/empty-home" start_program="$work/prefix/bin/kovgraph" \
     start_kovgraph desktop-menu "" "$work/empty-home"; then
  expect_title "$work/prefix/share/kovgraph/examples - kovgraph"
  kill -TERM "$app_pid"
  wait_for_exit
fi
if start_kovgraph desktop-menu-again "" "$work/empty-home"; then
  expect_title "$work/other - kovgraph"
  grep -qx "$work/other" "$work/home/.config/kovgraph/last-folder" ||
    fail "the folder last opened is not kept in ~/.config/kovgraph/last-folder"
  kill -TERM "$app_pid"
  wait_for_exit
fi

}

# === Kept between runs: the size and the scaling mode left at the end come back at the next start.
section_kept() {
use_xserver 1920x1080
echo "--- settings kept"
if start_kovgraph kept-1; then
  keys F12
  x xdotool windowsize "$wid" 1200 900
  expect_screen "the main screen by whole factors at 1200x900" --whole-text size 1200 900 picture ||
    fail "F12 and a new size before the restart"
  x python3 "$here/x11_close.py" "$wid"
  wait_for_exit
  echo "kept: $(tr '\n' ' ' <"$work/home/.config/kovgraph/window" 2>/dev/null)"
  if keep_settings=1 start_kovgraph kept-2; then
    expect_screen "the restarted window at 1200x900, by whole factors" --whole-text size 1200 900 picture \
      "${main_screen_checks[@]}" || fail "the size and the scaling mode did not survive a restart"
    kill -TERM "$app_pid"
    wait_for_exit
  fi
fi
# A settings file that cannot be used: one line on standard error, and the window opens as at the first start.
mkdir -p "$work/home/.config/kovgraph"
printf 'width=banana\n' >"$work/home/.config/kovgraph/window"
if keep_settings=1 start_kovgraph bad-settings; then
  expect_screen "the first start's size despite the bad settings" size 1440 1080 || fail "a bad settings file changed the start"
  kill -TERM "$app_pid"
  wait_for_exit
  [ "$(grep -c 'ignoring' "$work/bad-settings.err")" = 1 ] || fail "a bad settings file: not one line on standard error"
fi
# A size kept on a smaller screen opens at this screen's first-start size; one too large for it,
# shrunk whole to fit. The window keeps which screen it was sized on.
for kept in "1000 750 1366 768 1440 1080 from a smaller screen" "3000 2250 3840 2160 1440 1080 too large"; do
  read -r kw kh sw sh ow oh what <<<"$kept"
  printf 'width=%s\nheight=%s\nscreen-width=%s\nscreen-height=%s\n' "$kw" "$kh" "$sw" "$sh" \
    >"$work/home/.config/kovgraph/window"
  if keep_settings=1 start_kovgraph kept-screen; then
    expect_screen "a size kept $what at ${ow}x$oh" size "$ow" "$oh" || fail "a size kept $what"
    x python3 "$here/x11_close.py" "$wid"
    wait_for_exit
    grep -q "^screen-width=1920$" "$work/home/.config/kovgraph/window" ||
      fail "the screen the window was sized on is not kept: $(tr '\n' ' ' <"$work/home/.config/kovgraph/window")"
  fi
done
}

# === Startup notification: the launcher's sequence named on the window and removed once it shows.
section_startup_notification() {
use_xserver 1920x1080
echo "--- startup notification"
rm -f "$work/startup-ready"
x python3 "$here/x11_watch.py" startup "$work/startup-ready" >"$work/startup.out" &
watcher=$!
for _ in $(seq 50); do [ -e "$work/startup-ready" ] && break; sleep 0.05; done
if startup_id='kovgraph-test-1_TIME42' start_kovgraph startup; then
  wait "$watcher"
  [ "$(cat "$work/startup.out")" = 'remove: ID="kovgraph-test-1_TIME42"' ] ||
    fail "startup notification: the root window got '$(cat "$work/startup.out")'"
  x xprop -id "$wid" _NET_STARTUP_ID | grep -q '"kovgraph-test-1_TIME42"' || fail "no _NET_STARTUP_ID on the window"
  echo "startup notification: $(cat "$work/startup.out")"
  kill -TERM "$app_pid"
  wait_for_exit
else
  kill "$watcher" 2>/dev/null
fi
}

# === With openbox on a 1366x768 laptop screen: the window's size, hints and full screen under a
# window manager, the CPU of a blinking cursor seen and minimised, Ctrl+C, and the graph's
# rectangle.
section_openbox() {
if command -v openbox >/dev/null; then
  use_xserver 1366x768
  start_openbox
  echo "--- main screen, openbox"
  if start_kovgraph_timed managed; then
    window_geometry
    echo "window at 1366x768 under openbox: ${win_w}x$win_h"
    [ $((win_h * 10)) -ge $((768 * 9)) ] || fail "under openbox the window is ${win_w}x$win_h: less than 90% of the height"
    aspect_error=$((win_w * 3 - win_h * 4))
    [ "${aspect_error#-}" -lt 4 ] || fail "under openbox the window is ${win_w}x$win_h, not 4:3"
    expect_screen "the main screen" picture "${main_screen_checks[@]}" || fail "the main screen under openbox"
    expect_title "$work/run - kovgraph"
    check_desktop_citizen "openbox"
    windowed=("$win_w" "$win_h" "$win_x" "$win_y")
    keys F11
    expect_geometry "F11 under openbox" 1366 768 0 0 &&
      { expect_screen "the main screen full screen" size 1366 768 picture "${main_screen_checks[@]}" ||
          fail "full screen under openbox: the picture is not whole and centred"; }
    keys F11
    expect_geometry "F11 again under openbox" "${windowed[@]}"
    if to_file_name_dialog; then
      sleep 1
      report_cpu_10s "in the line entry, cursor blinking, window shown"
      x xdotool windowminimize --sync "$wid" 2>/dev/null
      sleep 0.5
      report_cpu_10s "in the line entry, window minimised"
      x xdotool windowactivate --sync "$wid" 2>/dev/null || x xdotool windowmap "$wid"
      sleep 0.5
      x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
      # Ctrl+C in the line entry ends the program as the console does, and says so.
      keys ctrl+c
      wait_for_exit
      [ "$status" = 0 ] || fail "Ctrl+C in the line entry: exit status $status, expected 0"
      grep -qx "kovgraph: \*Break\*" "$work/managed.err" || fail "Ctrl+C in the line entry: no 'kovgraph: *Break*' on standard error"
    fi
    [ -n "$app_pid" ] && { kill -TERM "$app_pid"; wait_for_exit; }
  fi
  if start_kovgraph managed-graph; then
    expect_screen "the main screen" picture "${main_screen_checks[@]}" &&
      to_file_name_dialog && file_name_to_graph &&
      { expect_screen "the graph in the text screen's rectangle under openbox" picture || fail "the graph's rectangle under openbox"; }
    kill -TERM "$app_pid"
    wait_for_exit
  fi
  kill -TERM "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  wm_pid=""
else
  echo "SKIP the window manager part: openbox is not installed (Debian: openbox)"
  section_skipped=1
fi
}

# === Signals end the program like closing the window, with the statuses a shell reports for them.
# The SIGTERM run has no sound device at all: its beep is seen, a frame around the picture.
section_signals() {
use_xserver 1920x1080
declare -A signal_status=([TERM]=143 [INT]=130) signal_audio=([TERM]=no-sound-device [INT]=no-audio-driver)
for signal in TERM INT; do
  echo "--- SIG$signal"
  if start_kovgraph "sig$signal" "${signal_audio[$signal]}"; then
    expect_screen "the main screen" "${main_screen_checks[@]}" || fail "the main screen before SIG$signal"
    keys x  # a beep wherever SDL finds a device, the visual bell elsewhere
    if [ "$signal" = TERM ]; then
      for n in 1 2 3 4; do x xwd -id "$wid" -silent >"$work/bell$n.xwd" 2>/dev/null; done
      flashed=0
      for n in 1 2 3 4; do python3 "$here/xwd_probe.py" "$work/bell$n.xwd" edge $LIGHT_GREY >/dev/null && flashed=1; done
      [ $flashed = 1 ] || fail "without a sound device the beep showed no visual bell"
      sleep 0.5
      expect_screen "the picture's edge after the bell" edge $DARK_GREY || fail "the visual bell did not end"
    fi
    sleep 0.5
    kill -"$signal" "$app_pid"
    wait_for_exit
    [ "$status" = "${signal_status[$signal]}" ] || fail "SIG$signal: exit status $status, expected ${signal_status[$signal]}"
    [ -s "$work/sig$signal.err" ] && { echo "standard error of the SIG$signal run:"; cat "$work/sig$signal.err"; }
  fi
done
}

# === The program's own end: Exit, then Enter in the confirmation.
section_own_end() {
use_xserver 1920x1080
echo "--- Exit"
if start_kovgraph exit; then
  expect_screen "the main screen" "${main_screen_checks[@]}" || fail "the main screen before Exit"
  keys Return
  expect_screen "the exit confirmation" cell 3 2 $LIGHT_GREY || fail "the exit confirmation"
  keys Return
  wait_for_exit
  [ "$status" = 0 ] || fail "Enter in the exit confirmation: exit status $status, expected 0"
fi
}

# === Without a display: one line on standard error, status 1.
section_no_display() {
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
}

# An X server of SIZE for the section, kept from the section before when that one is the same size.
xserver_size=""
use_xserver() {
  [ "$xserver_size" = "$1" ] && [ -n "$xvfb_pid" ] && return 0
  start_xserver "$1"
  xserver_size=$1
}

for section in "${sections[@]}"; do
  [ "$wanted" = all ] || [ "$wanted" = "$section" ] || continue
  "section_$section"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
if [ "$wanted" != all ] && [ "${section_skipped:-0}" = 1 ]; then
  exit 77
fi
echo "all window checks passed"
exit 0
