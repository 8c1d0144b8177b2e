#!/usr/bin/env bash
# The thumbnailer as file managers treat it: killed when it takes too long (SIGTERM and SIGKILL at
# random moments), run under a limit on the size of the files it writes, with its output in a
# folder with room for the thumbnail alone, and given an output that is there and is no regular
# file. Nothing of a killed or failing run may remain but, at most, no thumbnail; a finished run
# leaves the whole thumbnail and nothing else.
#
# usage: thumbnailer_killed_test.sh THUMBNAILER
# Exit status: 0 passed, 1 failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
thumbnailer=$(realpath "${1:?usage: thumbnailer_killed_test.sh THUMBNAILER}")
examples=$(cd "$here/../../examples" && pwd)

work=$(mktemp -d /tmp/kovgraph-thumbnailer-killed.XXXXXX)
# Only this shell clears up: a signal sent to a run just started can reach the forked shell before
# it becomes the thumbnailer, and that shell would run this trap as its own.
trap '[ "$BASHPID" = "$$" ] && rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/files" "$work/out"
cp "$examples/LONG5000.KOV" "$work/files/LONG5000.KOV"
"$thumbnailer" -s 256 "$work/files/LONG5000.KOV" "$work/whole.png" || fail "the thumbnail to compare with: status $?"

# === Killed at random moments: the folder holds the whole thumbnail or nothing at all.
for signal in TERM KILL; do
  left=0 whole=0
  for run in $(seq 200); do
    rm -rf "$work/out" && mkdir "$work/out"
    "$thumbnailer" -s 256 "$work/files/LONG5000.KOV" "$work/out/thumbnail.png" 2>/dev/null &
    pid=$!
    # Up to 8 ms, about as long as a whole run takes.
    sleep "0.00$((RANDOM % 9))"
    kill -"$signal" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    entries=$(ls -A "$work/out")
    if [ "$entries" = thumbnail.png ] && cmp -s "$work/out/thumbnail.png" "$work/whole.png"; then
      whole=$((whole + 1))
    elif [ -n "$entries" ]; then
      left=$((left + 1))
      [ "$left" -le 3 ] && fail "SIG$signal run $run left: $entries"
    fi
  done
  [ "$left" = 0 ] || fail "SIG$signal: $left of 200 runs left something behind"
  echo "SIG$signal at random moments: $whole of 200 whole thumbnails, $left runs left anything else"
done

# === A limit on the size of files it may write: the thumbnail does not fit, nothing is left.
rm -rf "$work/out" && mkdir "$work/out"
prlimit --fsize=1000 "$thumbnailer" -s 256 "$work/files/LONG5000.KOV" "$work/out/thumbnail.png" 2>"$work/fsize.err"
status=$?
[ "$status" != 0 ] || fail "under --fsize=1000: status 0"
[ -z "$(ls -A "$work/out")" ] || fail "under --fsize=1000: left $(ls -A "$work/out")"
echo "under prlimit --fsize=1000: status $status, nothing left"

# === A 1 MiB recording into a 64 KiB folder (a tmpfs of its own, in a mount namespace of its own,
# which needs root): the 24 KB thumbnail fits, as no copy of the recording is made.
{
  cat "$examples/LONG5000.KOV"
  yes 0.000 | head -c 1048576
} | head -c 1048576 >"$work/files/BIG.KOV"
"$thumbnailer" -s 256 "$work/files/BIG.KOV" "$work/big.png" || fail "the 1 MiB recording's thumbnail: status $?"
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  mkdir -p "$work/small"
  unshare -m sh -c 'mount -t tmpfs -o size=64k kovgraph-test "$1" && "$2" -s 256 "$3" "$1/thumbnail.png" &&
    cmp -s "$1/thumbnail.png" "$4" && [ "$(ls -A "$1")" = thumbnail.png ]' \
    sh "$work/small" "$thumbnailer" "$work/files/BIG.KOV" "$work/big.png" 2>"$work/small.err"
  status=$?
  [ "$status" = 0 ] || fail "a 1 MiB recording into a 64 KiB folder: status $status: $(cat "$work/small.err")"
  echo "a 1 MiB recording into a 64 KiB folder: status $status"
else
  echo "SKIP a 1 MiB recording into a 64 KiB folder: needs root and mount namespaces"
fi

# === An output that is there and is no regular file: refused, status 1, left exactly as it was.
# A device node of its own (the numbers of /dev/full, made here, never the system's) where root
# can make one, a FIFO and a symbolic link everywhere.
mkfifo "$work/out/fifo.png"
ln -s "$work/whole.png" "$work/out/link.png"
outputs=(fifo.png link.png)
if mknod "$work/out/full.png" c 1 7 2>/dev/null; then outputs+=(full.png); fi
for output in "${outputs[@]}"; do
  before=$(stat -c '%F %t:%T %i %N' "$work/out/$output")
  "$thumbnailer" -s 128 "$work/files/LONG5000.KOV" "$work/out/$output" 2>"$work/refused.err"
  status=$?
  after=$(stat -c '%F %t:%T %i %N' "$work/out/$output")
  [ "$status" = 1 ] || fail "output $output ($before): status $status, expected 1"
  [ "$before" = "$after" ] || fail "output $output changed: $before, now $after"
  grep -q "not a regular file" "$work/refused.err" || fail "output $output: the message does not say why: $(cat "$work/refused.err")"
  echo "output $output ($(stat -c %F "$work/out/$output")): status $status, $(cat "$work/refused.err")"
done

# === Out of descriptors (as a sandbox may leave it): the message names the limit, not the file.
# The sanitizers' own run-time needs descriptors to report anything true; it is left out there.
# Read whole before matching: grep -q would end the pipe early and, under pipefail, fail it.
if [[ $(ldd "$thumbnailer" 2>/dev/null) == *libasan* ]]; then
  echo "SKIP out of descriptors: the sanitizers' run-time needs descriptors of its own"
else
  # The fewest it starts with at all (its shared libraries take some while they load).
  for descriptors in $(seq 4 64); do
    rm -rf "$work/out" && mkdir "$work/out"
    (ulimit -n "$descriptors" && exec "$thumbnailer" -s 128 "$work/files/LONG5000.KOV" "$work/out/thumbnail.png") \
      2>"$work/fds.err"
    status=$?
    [ "$status" = 127 ] || break
  done
  [ "$status" = 1 ] || fail "with $descriptors descriptors: status $status, expected 1"
  grep -q "Too many open files" "$work/fds.err" ||
    fail "with $descriptors descriptors, the message names another cause: $(cat "$work/fds.err")"
  [ -z "$(ls -A "$work/out")" ] || fail "with $descriptors descriptors: left $(ls -A "$work/out")"
  echo "with $descriptors descriptors: status $status, $(cat "$work/fds.err")"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all killed-thumbnailer checks passed"
