#!/usr/bin/env bash
# The real kovgraph in a real X server (Xvfb) on a desktop that works against it: the screenshot
# key with a user-dirs.dirs that is a FIFO, a link to /dev/zero, or names "$HOMEX"; a folder
# whose name is no text; a system that will not give it a thread; and standard output that
# refuses --help and --version.
#
# usage: hostile_desktop_test.sh KOVGRAPH
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
kovgraph=$(realpath "${1:?usage: hostile_desktop_test.sh KOVGRAPH}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools

work=$(mktemp -d /tmp/kovgraph-hostile-desktop-test.XXXXXX)
chmod 755 "$work"
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
start_xserver 1280x1024
mkdir -p "$work/run"

# Starts kovgraph in FOLDER with HOME set to HOME_FOLDER; sets app_pid and wid.
start_in() {
  local name=$1 folder=$2 home=$3
  (cd "$folder" && exec env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
     SDL_AUDIODRIVER=dummy HOME="$home" "$kovgraph") \
    >"$work/$name.out" 2>"$work/$name.err" &
  app_pid=$!
  find_viewer_window "$name" "$work/$name.err" || return 1
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  return 0
}

# Polls the title until it matches the pattern WANTED (up to 5 s); sets title.
title_matches() {
  local wanted=$1
  for _ in $(seq 50); do
    title=$(x xdotool getwindowname "$wid" 2>/dev/null)
    # shellcheck disable=SC2053 # WANTED is a pattern
    [[ "$title" == $wanted ]] && return 0
    sleep 0.1
  done
  return 1
}

# Ends kovgraph with SIGTERM; fails unless it ends within 3 s with status 143.
end_with_sigterm() {
  local what=$1
  kill -TERM "$app_pid"
  wait_for_end "$app_pid" 3
  app_pid=""
  if [ "$status" = "still running" ]; then
    fail "$what: kovgraph did not end within 3 s of SIGTERM"
  elif [ "$status" != 143 ]; then
    fail "$what: SIGTERM gave status $status, expected 143"
  fi
}

# === The screenshot key, with a user-dirs.dirs that is no settings file to trust: each case
# writes its screenshot into the home folder, at once, and the window goes on answering.
declare -A user_dirs_kind=([fifo]="a FIFO" [zero]="a link to /dev/zero" [homex]='an entry "$HOMEX"')
for kind in fifo zero homex; do
  echo "--- the screenshot key, user-dirs.dirs ${user_dirs_kind[$kind]}"
  home="$work/home-$kind"
  mkdir -p "$home/.config"
  case $kind in
    fifo) mkfifo "$home/.config/user-dirs.dirs" ;;
    zero) ln -s /dev/zero "$home/.config/user-dirs.dirs" ;;
    homex) printf 'XDG_PICTURES_DIR="$HOMEX"\n' >"$home/.config/user-dirs.dirs" ;;
  esac
  start_in "shot-$kind" "$work/run" "$home" || continue
  title_matches "$work/run - kovgraph" || fail "$kind: the title before the screenshot is '$title'"
  started=$(date +%s%N)
  x xdotool key Print
  if title_matches "Screenshot saved as ~/kovgraph-*.png - kovgraph"; then
    echo "$kind: '$title' after $(( ($(date +%s%N) - started) / 1000000 )) ms"
  else
    fail "$kind: no screenshot saved in the home folder; the title is '$title'"
  fi
  ls "$home"/kovgraph-*.png >/dev/null 2>&1 || fail "$kind: no kovgraph-*.png in the home folder"
  [ -e "${home}X" ] && fail "$kind: a folder ${home}X was made outside the home folder"
  end_with_sigterm "$kind"
done

# === A folder whose name holds bytes that are not UTF-8, and a newline: the title shows them as
# replacement characters.
echo "--- a folder named with bytes that are no text"
odd="$work/M"$'\xe4'"rz"$'\n'"x"
mkdir -p "$odd"
replacement=$'\xef\xbf\xbd'
if start_in title "$odd" "$work/home-fifo"; then
  if title_matches "$work/M${replacement}rz${replacement}x - kovgraph"; then
    echo "title: $title"
  else
    fail "the title of a folder with invalid bytes is '$(printf %q "$title")'"
  fi
  end_with_sigterm "the odd folder"
fi

# === Every signal that ends a session's programs keeps the window's settings, as SIGTERM does:
# F12's whole-number scaling is in the settings file after each, and the status is the signal's.
declare -A signal_number=([HUP]=1 [QUIT]=3 [USR1]=10 [PIPE]=13)
for signal in HUP QUIT USR1 PIPE; do
  echo "--- SIG$signal keeps the settings"
  home="$work/home-sig$signal"
  mkdir -p "$home"
  start_in "sig$signal" "$work/run" "$home" || continue
  title_matches "$work/run - kovgraph" || fail "SIG$signal: the title before F12 is '$title'"
  x xdotool key F12
  sleep 0.5
  kill -"$signal" "$app_pid"
  wait_for_end "$app_pid" 3
  app_pid=""
  expected=$((128 + signal_number[$signal]))
  [ "$status" = "$expected" ] || fail "SIG$signal: status $status, expected $expected"
  grep -qx "scaling=whole" "$home/.config/kovgraph/window" 2>/dev/null ||
    fail "SIG$signal: F12's scaling is not in the settings file"
done

# === A relative HOME is no home folder: the screenshot goes to the account's own home, never into
# the recordings' folder, and the notice does not call the folder "~". Run as nobody, whose home
# folder cannot be written, so that no test leaves a picture in a real home folder.
echo "--- a relative HOME"
mkdir -p "$work/relrun"
chmod 777 "$work/relrun"
as_nobody=()
[ "$(id -u)" = 0 ] && as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
(cd "$work/relrun" && exec env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR DISPLAY="$display" SDL_VIDEODRIVER=x11 \
   SDL_AUDIODRIVER=dummy HOME=relhome "${as_nobody[@]}" "$kovgraph") >"$work/relhome.out" 2>"$work/relhome.err" &
app_pid=$!
if find_viewer_window relhome "$work/relhome.err"; then
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  x xdotool key Print
  title_matches "Screenshot * - kovgraph" || fail "relative HOME: no notice of the screenshot; the title is '$title'"
  echo "relative HOME: '$title'"
  [[ "$title" == *"~/"* ]] && fail "relative HOME: the notice names '~/' for a home folder that is none"
  [ -z "$(ls -A "$work/relrun")" ] || fail "relative HOME: the recordings' folder got: $(ls -A "$work/relrun")"
  end_with_sigterm "relative HOME"
fi

# === Drops that work against the window: lists whose lines are no file's full address (SDL's own
# parser would read before its buffer on these), and a drop of 10,000 files, of which the first
# opens at once, with the rest counted in the notice, and SIGTERM still ends the window at once.
echo "--- hostile drops"
mkdir -p "$work/drops"
cp "$here/../../examples/FAST2V.KOV" "$work/drops/first.kov"
python3 - "$work/drops" "$work/many.list" <<'PYTHON'
import os, sys, urllib.parse
folder, listing = sys.argv[1], sys.argv[2]
names = ["first.kov"] + ["recording-%05d.kov" % n for n in range(1, 10000)]
for name in names[1:]:
    open(os.path.join(folder, name), "wb").close()
with open(listing, "wb") as out:
    for name in names:
        out.write(("file://" + urllib.parse.quote(os.path.join(folder, name)) + "\r\n").encode())
PYTHON
printf 'rel.kov\r\n' >"$work/relative.list"
printf 'file:rel.kov\r\n' >"$work/file-relative.list"
printf '# a comment, as RFC 2483 allows\r\n' >"$work/comment.list"
# In a sanitizer build everything takes longer: the times are reported, and only far longer fails.
slow=1
[[ $(ldd "$kovgraph" 2>/dev/null) == *libasan* ]] && slow=10
if start_in drops "$work/run" "$work/home-fifo"; then
  declare -A list_says=([relative]="only a relative name" [file-relative]="only a relative name"
    [comment]="the drop named no file")
  for list in relative file-relative comment; do
    x python3 "$here/x11_drop.py" "$wid" --list "$work/$list.list" || fail "$list list: the window took no drop"
    title_matches "Not opened: *${list_says[$list]}* - kovgraph" ||
      fail "$list list: the title does not say why: '$title'"
    kill -0 "$app_pid" 2>/dev/null || fail "$list list: the window ended"
    echo "$list list: '$title'"
  done
  started=$(date +%s%N)
  x python3 "$here/x11_drop.py" "$wid" --list "$work/many.list" || fail "10,000 files: the window took no drop"
  if title_matches "*9999 more files were dropped*"; then
    took=$(( ($(date +%s%N) - started) / 1000000 ))
    echo "10,000 files: '$title' after $took ms"
    [ "$took" -lt $((1000 * slow)) ] || fail "10,000 files: the first opened after $took ms, not within 1 s"
  else
    fail "10,000 files: the notice does not count the rest: '$title'"
  fi
  title_matches "FIRST.KOV - first.kov - $work/drops - kovgraph" || fail "10,000 files: the first is not shown: '$title'"
  # Again, with SIGTERM sent while the drop is handled.
  x python3 "$here/x11_drop.py" "$wid" --list "$work/many.list" 2>/dev/null &
  dropper=$!
  sleep 0.05
  started=$(date +%s%N)
  kill -TERM "$app_pid"
  for _ in $(seq 400); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.005; done
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  wait "$app_pid"
  status=$?
  app_pid=""
  wait "$dropper" 2>/dev/null
  echo "SIGTERM during a drop of 10,000 files: ended after $took ms, status $status"
  [ "$status" = 143 ] || fail "SIGTERM during a drop: status $status, expected 143"
  [ "$took" -le $((100 * slow)) ] || fail "SIGTERM during a drop: ended after $took ms, not within 100 ms"
fi

# === No thread to be had: a message (on standard error and, as that is no terminal, in a box)
# and status 1, never an abort. The limit on processes does not hold for root, so root runs it
# as nobody.
echo "--- no threads (prlimit --nproc=1)"
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# LeakSanitizer would look for leaks from a thread of its own, which --nproc=1 forbids.
(cd "$work/run" && timeout 20 env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME="$work/run" \
   ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${as_user[@]}" prlimit --nproc=1 "$kovgraph") \
  >"$work/nproc.out" 2>"$work/nproc.err" &
nproc_pid=$!
close_start_failure_box "$nproc_pid" || fail "under prlimit --nproc=1: no message box appeared"
wait "$nproc_pid"
status=$?
[ "$status" = 1 ] || fail "under prlimit --nproc=1: status $status, expected 1"
grep -q "^kovgraph: cannot start .*thread" "$work/nproc.err" ||
  fail "under prlimit --nproc=1: no message saying what could not be started"
grep -q "terminate called" "$work/nproc.err" && fail "under prlimit --nproc=1: an abort"
echo "under prlimit --nproc=1: status $status, $(head -n 1 "$work/nproc.err")"

# === --help and --version to a standard output that refuses them: status 3 and the reason.
echo "--- --help and --version that cannot be written"
"$kovgraph" --help >/dev/full 2>"$work/full.err"
status=$?
[ "$status" = 3 ] || fail "kovgraph --help >/dev/full: status $status, expected 3"
grep -q "No space left on device" "$work/full.err" || fail "kovgraph --help >/dev/full: no reason given"
"$kovgraph" --version >&- 2>"$work/closed.err"
status=$?
[ "$status" = 3 ] || fail "kovgraph --version >&-: status $status, expected 3"
grep -q "Bad file descriptor" "$work/closed.err" || fail "kovgraph --version >&-: no reason given"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all hostile-desktop checks passed"
exit 0
