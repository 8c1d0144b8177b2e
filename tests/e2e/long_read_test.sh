#!/usr/bin/env bash
# The real kovgraph in a real X server (Xvfb) while it reads a data file that does not end in any
# time a user would wait for: a sparse terabyte, whose NUL bytes make one endless first field;
# and a read that blocks in the kernel and never returns, where an event is looked at only if
# the read is interrupted: /proc/kmsg where the test runs as root (a kernel file that passes for
# a regular one and waits for messages), and everywhere a recording whose reads a preloaded seam
# turns into reads of a pipe nobody writes to. SIGTERM, SIGINT and the window's close button must
# each end it at once: the test prints how long each took and fails on one still running after
# 3 s, which can only be a viewer that does not look at its events while it reads.
#
# usage: long_read_test.sh KOVGRAPH [BLOCKING_READ_SEAM.so]
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: long_read_test.sh KOVGRAPH [BLOCKING_READ_SEAM.so]}")
seam=${2:+$(realpath "$2")}

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools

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

# The recordings read, each with what shows that the read is under way.
sources=(ENDLESS)
printf 'KOVALENTOMETER\r\n' >"$work/run/BLOCKS.KOV"
[ -n "$seam" ] && sources+=(BLOCKS)
if [ "$(id -u)" = 0 ] && [ -r /proc/kmsg ]; then
  ln -s /proc/kmsg "$work/run/KMSG.KOV"
  sources+=(KMSG)
else
  echo "note: not root, so no case of /proc/kmsg; the seam's blocking read stands for it"
fi

# Starts kovgraph (with the seam preloaded for BLOCKS), opens SOURCE through the dialogs and
# checks that it is reading; sets app_pid and wid. Returns 1 when it does not get that far.
start_reading() {
  local name=$1 source=$2 preload=() asan_options=${ASAN_OPTIONS:-}
  # A sanitizer build wants its run-time first; the seam only wraps read.
  [ "$source" = BLOCKS ] && preload=(LD_PRELOAD="$seam") asan_options+=${asan_options:+:}verify_asan_link_order=0
  # Messages the kernel has not handed out yet would be read instead of waited for.
  [ "$source" = KMSG ] && timeout 2 dd if=/proc/kmsg of=/dev/null iflag=nonblock status=none 2>/dev/null
  (cd "$work/run" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "${preload[@]}" \
     ASAN_OPTIONS="$asan_options" "$kovgraph") \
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
  x xdotool type --delay 100 "${source,,}"
  x xdotool key --delay 100 Return
  sleep 0.5
  x xdotool key y
  sleep 1
  case $source in
    ENDLESS)
      local before after
      before=$(cpu_ticks "$app_pid")
      sleep 1
      after=$(cpu_ticks "$app_pid")
      if [ $(((after - before) * 5)) -lt "$hz" ]; then
        fail "$name: kovgraph is not reading the endless file (less than 0.2 s of CPU in a second)"
        return 1
      fi
      ;;
    BLOCKS)
      blocked_in_read "$app_pid" 'pipe:*' || { fail "$name: kovgraph is not blocked in a read of the seam's pipe"; return 1; } ;;
    KMSG)
      blocked_in_read "$app_pid" /proc/kmsg || { fail "$name: kovgraph is not blocked in a read of /proc/kmsg"; return 1; } ;;
  esac
  return 0
}

for source in "${sources[@]}"; do
  for way in TERM INT close; do
    name="$way-$source"
    echo "--- $way while reading $source"
    start_reading "$name" "$source" || continue
    if [ "$way" = close ]; then
      x python3 "$here/x11_close.py" "$wid" || fail "could not send WM_DELETE_WINDOW"
      expected="0"
    else
      kill -"$way" "$app_pid"
      # The status a signal gives is the window's to decide; ending at all is what counts here.
      expected="0 $((128 + $(kill -l "$way")))"
    fi
    wait_for_exit 3  # kovgraph ends within 3 s; sets status and took_ms
    if [ "$status" = "still running" ]; then
      fail "$way while reading $source: kovgraph was still running after 3 s"
    else
      echo "$way while reading $source: ended after $took_ms ms, status $status"
      case " $expected " in
        *" $status "*) ;;
        *) fail "$way while reading $source: exit status $status, expected one of: $expected" ;;
      esac
    fi
    [ -s "$work/$name.err" ] && { echo "standard error of the $name run:"; cat "$work/$name.err"; }
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all long-read checks passed"
exit 0
