#!/usr/bin/env bash
# The real kovgraph in a real X server (Xvfb) while it reads a data file that does not end in any
# time a user would wait for: a sparse terabyte, whose NUL bytes make one endless first field.
# SIGTERM, SIGINT and the window's close button must each end it at once: the test prints how
# long each took and fails on one still running after 3 s, which can only be a viewer that does
# not look at its events while it reads.
#
# usage: long_read_test.sh KOVGRAPH
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: long_read_test.sh KOVGRAPH}")

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian: xvfb, xdotool)"
    exit 77
  fi
done
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed"; exit 1; }

work=$(mktemp -d --tmpdir kovgraph-long-read-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
start_xserver 1280x1024

mkdir -p "$work/run"
if ! truncate -s 1T "$work/run/ENDLESS.KOV" 2>/dev/null; then
  echo "SKIP: the file system of $work cannot hold a sparse terabyte"
  exit 77
fi

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$app_pid/stat"; }

# Starts kovgraph, opens ENDLESS through the dialogs and checks that it is reading; sets app_pid
# and wid. Returns 1 when it does not get that far.
start_reading() {
  local name=$1
  (cd "$work/run" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$kovgraph") \
    >"$work/$name.out" 2>"$work/$name.err" &
  app_pid=$!
  find_viewer_window "$name" "$work/$name.err" || return 1
  x xdotool mousemove 640 512
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  sleep 1
  # Select display graph, the automatic scale, the name, confirmed: the header reading starts.
  x xdotool key --delay 100 Right Return
  sleep 0.5
  x xdotool key --delay 100 Return
  sleep 0.5
  x xdotool type --delay 100 endless
  x xdotool key --delay 100 Return
  sleep 0.5
  x xdotool key y
  sleep 1
  local before after
  before=$(cpu_ticks)
  sleep 1
  after=$(cpu_ticks)
  if [ $(((after - before) * 5)) -lt "$hz" ]; then
    fail "$name: kovgraph is not reading the endless file (less than 0.2 s of CPU in a second)"
    return 1
  fi
  return 0
}

# Gives kovgraph three seconds to end and sets status and the time it took in tenths of a second.
wait_for_exit() {
  tenths=0
  while kill -0 "$app_pid" 2>/dev/null && [ "$tenths" -lt 30 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    status="still running"
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null
  else
    wait "$app_pid"
    status=$?
  fi
  app_pid=""
}

for way in TERM INT close; do
  echo "--- $way while reading"
  start_reading "$way" || continue
  if [ "$way" = close ]; then
    x python3 "$here/x11_close.py" "$wid" || fail "could not send WM_DELETE_WINDOW"
    expected="0"
  else
    kill -"$way" "$app_pid"
    # The status a signal gives is the window's to decide; ending at all is what counts here.
    expected="0 $((128 + $(kill -l "$way")))"
  fi
  wait_for_exit
  if [ "$status" = "still running" ]; then
    fail "$way while reading: kovgraph was still running after 3 s"
  else
    echo "$way while reading: ended after $(awk -v t="$tenths" 'BEGIN { printf "%.1f", t / 10 }') s, status $status"
    case " $expected " in
      *" $status "*) ;;
      *) fail "$way while reading: exit status $status, expected one of: $expected" ;;
    esac
  fi
  [ -s "$work/$way.err" ] && { echo "standard error of the $way run:"; cat "$work/$way.err"; }
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all long-read checks passed"
exit 0
