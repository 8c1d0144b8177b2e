#!/usr/bin/env bash
# The thumbnailer as a file manager runs it: the Exec line of the installed entry, its %s, %i
# and %o filled in as separate words, from a folder of its own, with the output in a private
# folder. Each thumbnail must be the replay's graph picture of the same recording shrunk by area
# averaging; a file that is no readable recording must give no file and a status other than 0;
# and nothing may be written but the thumbnail.
#
# usage: thumbnailer_test.sh THUMBNAILER REPLAY ENTRY
# Exit status: 0 passed, 1 failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
thumbnailer=$(realpath "${1:?usage: thumbnailer_test.sh THUMBNAILER REPLAY ENTRY}")
replay=$(realpath "${2:?}")
entry=$(realpath "${3:?}")
examples=$(cd "$here/../../examples" && pwd)

work=$(mktemp -d /tmp/kovgraph-thumbnailer-test.XXXXXX)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"  # another user reads the unreadable file's folder below
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The Exec line's words, with the program found where the build put it.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -r -a exec_words <<<"$exec_line"
[ "${exec_words[0]}" = "$(sed -n 's/^TryExec=//p' "$entry")" ] || fail "Exec does not run the TryExec program"
exec_words[0]=$thumbnailer

# Runs the entry on INPUT at SIZE into the private folder OUT_DIR as RUN_AS (root: as it is;
# else through setpriv as that uid); sets status.
run_entry() {
  local input=$1 size=$2 out_dir=$3 run_as=${4:-}
  local words=() word
  for word in "${exec_words[@]}"; do
    case $word in
      %s) words+=("$size") ;;
      %i) words+=("$input") ;;
      %o) words+=("$out_dir/thumbnail.png") ;;
      *) words+=("$word") ;;
    esac
  done
  local prefix=()
  [ -n "$run_as" ] && prefix=(setpriv --reuid="$run_as" --regid="$run_as" --clear-groups)
  # From a folder it cannot write to, with no temporary folder to use but the output's.
  (cd / && exec env TMPDIR="$work/no-such-tmp" "${prefix[@]}" timeout 20 "${words[@]}") \
    >"$work/logs/run.out" 2>"$work/logs/run.err"
  status=$?
}

# Everything under the work folder but the private output folders and the logs, to see that
# nothing else changed.
listing() {
  (cd "$work" && find . \( -path ./private -o -path ./logs \) -prune -o -print | LC_ALL=C sort &&
    find . \( -path ./private -o -path ./logs \) -prune -o -newer "$work/stamp" -print | LC_ALL=C sort | sed 's/^/changed: /')
}

mkdir -p "$work/files" "$work/replay" "$work/logs" "$work/private"
long_name="A recording with a file name far longer than any dialog takes $(printf 'x%.0s' $(seq 150)).kov"
cp "$examples/LONG5000.KOV" "$work/files/$long_name"
cp "$examples/REF1V5.KOV" "$work/files/with spaces in it.KOV"
cp "$examples/FAST2V.KOV" "$work/files/FAST2V.KOV"
cp "$examples/FAST2V.KOV" "$work/files/unreadable.kov"
chmod 000 "$work/files/unreadable.kov"
head -c 40000 /dev/urandom >"$work/files/binary.kov"
head -c 3000000 /dev/zero | tr '\0' '1' >"$work/files/huge.kov"

# The pictures to compare with: the replay's graph of each recording, alone in a folder under its
# own name, opened by the name the dialog takes for it there (its short name where it cannot
# type the name itself), as the thumbnailer opens its private copy.
picture_of() {
  local source=$1 what=$2 name=$3
  mkdir -p "$work/replay/$what"
  cp "$source" "$work/replay/$what/"
  (cd "$work/replay/$what" && "$replay" --graph "$name" --out . >/dev/null 2>"$work/logs/replay.err") ||
    fail "kovgraph-replay --graph $name: $(cat "$work/logs/replay.err")"
}

good_cases=("long:$long_name:ARECOR~1" "spaces:with spaces in it.KOV:WITHSP~1" "plain:FAST2V.KOV:FAST2V")
for case in "${good_cases[@]}"; do
  IFS=: read -r what file name <<<"$case"
  picture_of "$work/files/$file" "$what" "$name"
done
touch "$work/stamp"
sleep 1  # whole seconds apart from what follows, for find -newer
before=$(listing)
case_number=0
for case in "${good_cases[@]}"; do
  IFS=: read -r what file name <<<"$case"
  expected="$work/replay/$what/$name.png"
  for size in 128 256; do
    case_number=$((case_number + 1))
    out_dir="$work/private/$case_number"
    mkdir -p "$out_dir"
    run_entry "$work/files/$file" "$size" "$out_dir"
    if [ "$status" != 0 ]; then
      fail "$what name at $size: status $status: $(cat "$work/logs/run.err")"
      continue
    fi
    [ "$(ls -A "$out_dir")" = thumbnail.png ] || fail "$what name at $size: the private folder holds $(ls -A "$out_dir")"
    if report=$(python3 "$here/png_shrink.py" "$expected" "$out_dir/thumbnail.png"); then
      echo "$what name at $size: $report"
    else
      fail "$what name at $size: not the replay's picture shrunk: $report"
    fi
    height=$(( (size * 3 + 2) / 4 ))
    [[ "$report" == "thumbnail ${size}x$height,"* ]] || fail "$what name at $size: expected ${size}x$height"
  done
done

# What is no readable recording: status not 0, no output, no file left anywhere.
nobody=65534
for case in "unreadable:unreadable.kov" "binary:binary.kov" "huge:huge.kov" "missing:missing.kov"; do
  IFS=: read -r what file <<<"$case"
  out_dir="$work/private/$what"
  mkdir -p "$out_dir"
  run_as=""
  # Root reads every file: the unreadable one is given to another user to read.
  if [ "$what" = unreadable ] && [ "$(id -u)" = 0 ]; then
    run_as=$nobody
    chmod 777 "$out_dir"
  fi
  started=$(date +%s%N)
  run_entry "$work/files/$file" 128 "$out_dir" "$run_as"
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  [ "$status" != 0 ] || fail "$what file: status 0"
  [ "$status" != 124 ] || fail "$what file: still running after 20 s"
  [ -z "$(ls -A "$out_dir")" ] || fail "$what file: left $(ls -A "$out_dir") in the private folder"
  [ -s "$work/logs/run.out" ] && fail "$what file: wrote to standard output"
  echo "$what file: status $status after ${elapsed_ms} ms, nothing written: $(cat "$work/logs/run.err")"
done
after=$(listing)
[ "$before" = "$after" ] || { fail "files outside the private folders changed:"; diff <(echo "$before") <(echo "$after"); }

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all thumbnailer checks passed"
