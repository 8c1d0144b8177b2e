#!/usr/bin/env bash
# kovgraph-replay ended by a signal: while a read blocks in the kernel and never returns (the
# seam's silent pipe everywhere, /proc/kmsg where the test runs as root), and in the middle of
# writing a long shot, where no temporary file may be left behind: none after SIGTERM or SIGINT,
# and with unnamed temporary files (O_TMPFILE) none even after SIGKILL. Where the test runs as
# root, the shot is also written with /proc hidden, which leaves the runner only named temporary
# files. The test prints how long each end took.
#
# usage: runner_signals_test.sh KOVGRAPH_REPLAY BLOCKING_READ_SEAM.so [CAPTION_MB]
# CAPTION_MB (default 100) sizes the long shot so that writing it takes seconds: a sanitizer
# build, many times slower, needs far less to be caught in the middle, and far more would keep it
# reading for minutes before it writes anything.
# Exit status: 0 passed, 1 failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
replay=$(realpath "${1:?usage: runner_signals_test.sh KOVGRAPH_REPLAY BLOCKING_READ_SEAM.so}")
seam=$(realpath "${2:?usage: runner_signals_test.sh KOVGRAPH_REPLAY BLOCKING_READ_SEAM.so}")
caption_mb=${3:-100}

work=$(mktemp -d /tmp/kovgraph-runner-signals-test.XXXXXX)
runner_pid=""
cleanup() {
  [ -n "$runner_pid" ] && kill -KILL "$runner_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

header() { printf '%s\r\n' KOVALENTOMETER "Voltage data logger" "Firmware 2.00" "Channel A"; }
rest() {
  printf '%s\r\n' "Mode: fast" "Trigger: manual" "Number of samples:   50" "Single sample time (sec):         0.0001" \
    "Total sample period (sec):        0.005" "Range: 2" "Offset: 0" "Calibration: factory" "End of header"
  for _ in $(seq 50); do printf '1.000\r\n'; done
}
mkdir -p "$work/run"
{ header; printf 'Blocked\r\n'; rest; } >"$work/run/BLOCKS.KOV"
# A caption of CAPTION_MB: its shot's text takes seconds to write.
{ header; head -c "${caption_mb}M" /dev/zero | tr '\0' c; printf '\r\n'; rest; } >"$work/run/LONG.KOV"

# Waits up to 5 s for the runner to end; sets status (or "still running") and took_ms.
wait_for_runner() {
  wait_for_end "$runner_pid" 5
  runner_pid=""
}

# === A read that never returns: SIGTERM and SIGINT end the runner at once, as they end any
# program, and leave no shot.
sources=(BLOCKS)
if [ "$(id -u)" = 0 ] && [ -r /proc/kmsg ]; then
  ln -s /proc/kmsg "$work/run/KMSG.KOV"
  sources+=(KMSG)
fi
declare -A read_of=([BLOCKS]='pipe:*' [KMSG]=/proc/kmsg)
for source in "${sources[@]}"; do
  for signal in TERM INT; do
    preload=()
    # A sanitizer build wants its run-time first; the seam only wraps read.
    [ "$source" = BLOCKS ] &&
      preload=(LD_PRELOAD="$seam" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
    [ "$source" = KMSG ] && timeout 2 dd if=/proc/kmsg of=/dev/null iflag=nonblock status=none 2>/dev/null
    out="$work/out-$source-$signal"
    (cd "$work/run" && exec env "${preload[@]}" "$replay" --graph "$source" --out "$out") >/dev/null 2>&1 &
    runner_pid=$!
    if ! blocked_in_read "$runner_pid" "${read_of[$source]}"; then
      fail "$source: kovgraph-replay is not blocked in its read"
      continue
    fi
    kill -"$signal" "$runner_pid"
    wait_for_runner
    if [ "$status" = "still running" ]; then
      fail "SIG$signal while reading $source: kovgraph-replay was still running after 5 s"
    else
      echo "SIG$signal while reading $source: ended after $took_ms ms, status $status"
      [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal while reading $source: status $status"
    fi
    [ -n "$(ls -A "$out" 2>/dev/null)" ] && fail "SIG$signal while reading $source: files left: $(ls -A "$out")"
  done
done

# === In the middle of a long shot: nothing of it is left. MODE is "unnamed" (the system's O_TMPFILE)
# or "named" (/proc hidden, so that the runner cannot name an unnamed file and uses named ones).
shot_cut_short() {
  local mode=$1 signal=$2 out="$work/shot-$1-$2" wrapper=() wanted
  mkdir -p "$out"
  if [ "$mode" = named ]; then
    wrapper=(unshare --mount --propagation private sh -c 'mount -t tmpfs none /proc && exec "$@"' sh)
  fi
  (cd "$work/run" && exec "${wrapper[@]}" "$replay" --graph LONG --out "$out") >/dev/null 2>&1 &
  runner_pid=$!
  # The shot's text being written: an unnamed file of that folder, or a temporary name in it.
  local writing=0
  for _ in $(seq 300); do
    if [ "$mode" = unnamed ]; then
      for fd in /proc/"$runner_pid"/fd/*; do
        [[ "$(readlink "$fd" 2>/dev/null)" == "$out/#"*" (deleted)" ]] && writing=1 && break
      done
    else
      compgen -G "$out/LONG.txt.*" >/dev/null && writing=1
    fi
    [ "$writing" = 1 ] && break
    kill -0 "$runner_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$writing" = 0 ]; then
    fail "$mode, SIG$signal: the shot's text was never seen being written"
    kill -KILL "$runner_pid" 2>/dev/null
    wait "$runner_pid" 2>/dev/null
    runner_pid=""
    return
  fi
  kill -"$signal" "$runner_pid"
  wait_for_runner
  echo "SIG$signal in the middle of a shot ($mode temporary files): ended after $took_ms ms, status $status"
  [ -z "$(ls -A "$out")" ] || fail "SIG$signal in the middle of a shot ($mode temporary files) left: $(ls -A "$out")"
}

shot_cut_short unnamed TERM
shot_cut_short unnamed INT
shot_cut_short unnamed KILL
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
  shot_cut_short named TERM
  shot_cut_short named INT
else
  echo "note: not root, so the named temporary files are not tried"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all runner signal checks passed"
exit 0
