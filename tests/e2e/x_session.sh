# Sourced by the window's end-to-end tests: an X server of their own (Xvfb), counted failures, and
# finding the viewer's window. They set `work` (a scratch folder) before sourcing this, and use
# `display`, `xvfb_pid`, `wm_pid`, `app_pid`, `wid` and `failures`.
xvfb_pid=""
wm_pid=""
app_pid=""
wid=""
failures=0

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

x() { DISPLAY="$display" "$@"; }

# Starts an X server of the given size on the first free display number; sets display and
# xvfb_pid (stopping the one before).
start_xserver() {
  local size=$1
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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
  echo "Xvfb $size on display $display"
}

# Starts openbox on the X server and waits up to 5 s for it to say it manages it; sets wm_pid.
start_openbox() {
  x openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
}

# Waits up to 15 s for the viewer started as app_pid (its standard error in ERRORS) to show its
# window; sets wid, or says why not and returns 1.
find_viewer_window() {
  local name=$1 errors=$2
  wid=""
  for _ in $(seq 150); do
    wid=$(x xdotool search --onlyvisible --name ' - kovgraph$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "$name: no window named '... - kovgraph' appeared; standard error:"
  cat "$errors"
  return 1
}

# A start that fails with standard error to no terminal shows its message in a box as well:
# waits up to 10 s for that box while PID runs, and closes it; returns 1 when none appeared.
# SDL names the box's window in UTF-8 only, which xdotool's search passes over.
close_start_failure_box() {
  local pid=$1 box="" here_dir
  here_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  for _ in $(seq 100); do
    box=$(x xwininfo -root -tree | awk '/"kovgraph could not start"/ { print $1; exit }')
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -n "$box" ] && x python3 "$here_dir/x11_close.py" "$box"
}

# Waits up to 5 s for a screenshot in "$work/home/Pictures"; sets shot (empty when none came).
wait_for_screenshot() {
  shot=""
  for _ in $(seq 50); do
    shot=$(ls "$work/home/Pictures"/kovgraph-*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] && return 0
    sleep 0.1
  done
  return 1
}
