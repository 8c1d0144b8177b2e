# Sourced by the window's end-to-end tests after x_session.sh: what they look for in the window.
# They use `work`, `here`, `wid` and `fail` from there, and keep the window's screenshots in
# "$work/home/Pictures".

# Polls window grabs until all of xwd_probe.py's checks hold (up to about 10 s); a failure names
# `what` and the probe's report.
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
  fail "$what: $report"
  return 1
}

keys() { x xdotool key --delay 80 "$@"; }

# The window's screenshot (Ctrl+F5) equals the PNG `expected`, asked up to `tries` times (default
# once) for a picture that is still being made.
screenshot_equals() {
  local what=$1 expected=$2 tries=${3:-1}
  for _ in $(seq "$tries"); do
    rm -f "$work/home/Pictures"/kovgraph-*.png
    sleep 0.5
    keys ctrl+F5
    wait_for_screenshot && cmp -s "$shot" "$expected" && return 0
  done
  fail "$what: the screen differs from $expected"
  return 1
}

# A zoom key pressed while the last zoom's set-up still runs is dropped, as a user's would be:
# each press waits for the new picture to settle (the same grab for most of a second) first.
zoom_key() {
  local before="" now="" last="" same=0
  before=$(x xwd -id "$wid" -silent 2>/dev/null | md5sum)
  keys "$1"
  for _ in $(seq 100); do
    sleep 0.3
    now=$(x xwd -id "$wid" -silent 2>/dev/null | md5sum)
    if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
    fi
    last=$now
  done
  fail "$1: no new picture settled"
}

# Waits up to `tenths` tenths of a second (default 50) for the window's title to match the glob
# `pattern`; a failure names `what` and the title it had.
wait_for_title() {
  local what=$1 pattern=$2 tenths=${3:-50} title=""
  for _ in $(seq "$tenths"); do
    title=$(x xdotool getwindowname "$wid" 2>/dev/null)
    # shellcheck disable=SC2053 # the pattern is a glob on purpose
    [[ "$title" == $pattern ]] && return 0
    sleep 0.1
  done
  fail "$what: the title is '$title'"
  return 1
}

# kovgraph-replay's --graph pictures of `recording` in "$work/run", into "$work/replay/NAME".
replay_graph_shot() {
  local recording=$1 name=$2
  shift 2
  mkdir -p "$work/replay/$name"
  (cd "$work/run" && "$replay" --graph "$recording" "$@" --out "$work/replay/$name" >/dev/null 2>&1) ||
    fail "kovgraph-replay --graph $recording $*"
}
