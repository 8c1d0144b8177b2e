#!/usr/bin/env bash
# The CPU the window and its X server (Xvfb, at the 1280x960 of the page's benchmark) use while
# the viewer sits on the main menu and while a line entry's cursor blinks, beside the browser
# page's figures from bench/page_cpu.py. The X server is counted too: it draws what the
# window hands it, as the browser's own processes draw for the page. Each figure is the median
# of three 10 s spans; the median (min-max) over ROUNDS fresh starts (default 5) is printed.
# Usage: bench/window_cpu.sh [KOVGRAPH] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
viewer=${1:-$root/build/kovgraph}
rounds=${2:-5}
[[ -x $viewer ]] || { echo "window_cpu.sh: no viewer at $viewer (build it, or name it)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_cpu.sh: $tool is missing (tools/bootstrap.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d --tmpdir kovgraph-window-cpu-XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$root/tests/e2e/x_session.sh"
# shellcheck source=tests/e2e/process_checks.sh
source "$root/tests/e2e/process_checks.sh"

hz=$(getconf CLK_TCK)
# Ticks of the viewer and of the X server over 10 s: "viewer x_server".
span() {
  local viewer_before x_before
  viewer_before=$(cpu_ticks "$app_pid") x_before=$(cpu_ticks "$xvfb_pid")
  sleep 10
  echo "$(($(cpu_ticks "$app_pid") - viewer_before)) $(($(cpu_ticks "$xvfb_pid") - x_before))"
}
# The median of three spans, each column on its own, in % of a core.
steady() {
  { span; span; span; } | awk -v hz="$hz" '
    { v[NR] = $1; x[NR] = $2 }
    function median(a,   t) {
      if (a[1] > a[2]) { t = a[1]; a[1] = a[2]; a[2] = t }
      if (a[2] > a[3]) { t = a[2]; a[2] = a[3]; a[3] = t }
      if (a[1] > a[2]) { t = a[1]; a[1] = a[2]; a[2] = t }
      return a[2] / hz * 10
    }
    END { printf "%.2f %.2f\n", median(v), median(x) }'
}

results=$work/results
for ((round = 0; round < rounds; round++)); do
  start_xserver 1280x960 >/dev/null
  HOME=$work/home XDG_CONFIG_HOME=$work/config DISPLAY=$display "$viewer" >/dev/null 2>"$work/errors" &
  app_pid=$!
  find_viewer_window "window_cpu.sh" "$work/errors" || exit 1
  sleep 3
  echo "menu $(steady)" >>"$results"
  # Select display graph, auto select scale: the file name's line entry.
  x xdotool key --window "$wid" --delay 100 Right Return Return
  sleep 3
  echo "entry $(steady)" >>"$results"
  kill -TERM "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

echo "CPU over 10 s (the median of three such spans), % of one core, median (min-max) of $rounds starts:"
for what in menu entry; do
  awk -v what="$what" '$1 == what { print $2, $3, $2 + $3 }' "$results" | sort -n -k3 | awk -v what="$what" '
    { v[NR] = $1; x[NR] = $2; t[NR] = $3 }
    END {
      m = int((NR + 1) / 2)
      name = what == "menu" ? "idle on the main menu" : "a blinking line entry"
      printf "  %s: window and X server %.2f (%.2f-%.2f), of which the window %.2f and the X server %.2f\n",
        name, t[m], t[1], t[NR], v[m], x[m]
    }'
done
