#!/usr/bin/env bash
# Every picture, thumbnail and window key beside its floor (what a minimal program doing only the
# same work takes on this machine, measured in the same run) or its peer, each ratio printed
# beside its goal. Each figure is the median of RUNS (default 11) alternating runs of the two.
#
#   --graph      kovgraph-replay --graph, 500 samples of a 5000-sample recording, beside
#                bench/floors/png_floor: C reading the recording's samples and writing the same
#                pixels with libpng, with the runner's own zlib settings
#   --all 25     every screen at 25 samples (201 of them) into a fresh folder and over an old
#                one, beside gnuplot's png terminal plotting the same 201 screens
#   thumbnailer  kovgraph-thumbnailer -s 256 beside png_floor writing a 256x192 RGB PNG (libpng's
#                defaults), and beside gdk-pixbuf-thumbnailer on the runner's PNG of that graph
#   window       (under Xvfb, at 1280x960 and at 3840x2160) a paging key on the graph and a move
#                on the main menu, from the key reaching the X server to the last of its drawing
#                there (bench/floors/window_probe), beside bench/floors/sdl_floor filling a
#                window of the same size on each key; and the start to the first picture beside
#                that bare SDL2 window's
#
#   lookup       the short-name lookup's growth from 10,000 to 100,000 recordings, its time and
#                memory, beside a program that only reads the folder (bench/short_name_lookup.sh)
#   page         the browser page's load to the main screen, on a first visit and from its
#                service worker, and its gzip bytes, beside a hello-canvas page built the same
#                way (bench/page_floor.py; the page is built with emscripten in its own folder,
#                KOVGRAPH_FLOORS_PAGE_BUILD, default build-floors-page/; left out, and said so,
#                where emscripten or Chromium is missing)
#
# The programs come from a Release build of their own (KOVGRAPH_FLOORS_BUILD, default
# build-floors/); the floors are compiled there from bench/floors/.
# Usage: bench/floors.sh [RUNS]
set -euo pipefail
runs=${1:-11}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVGRAPH_FLOORS_BUILD:-$root/build-floors}
say() { echo "floors.sh: $*" >&2; }

for tool in cc gnuplot gdk-pixbuf-thumbnailer Xvfb xdotool python3 pkg-config; do
  command -v "$tool" >/dev/null || { say "$tool is missing (tools/bootstrap.sh installs it)"; exit 2; }
done

log=$(mktemp --tmpdir kovgraph-floors-build-XXXXXX.log)
if ! { [[ -f $build/CMakeCache.txt ]] ||
       cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOVGRAPH_TESTS=OFF; } >"$log" 2>&1 ||
   ! cmake --build "$build" -j"$(nproc)" --target kovgraph-replay kovgraph-thumbnailer kovgraph >>"$log" 2>&1; then
  cat "$log" >&2
  say "the Release build failed"
  exit 2
fi
floors=$build/floors
mkdir -p "$floors"
cflags=(-O2 -Wall -Wextra)
# shellcheck disable=SC2046 # pkg-config's words are meant to be split
if ! { cc "${cflags[@]}" -o "$floors/alternate" "$root/bench/floors/alternate.c" &&
       cc "${cflags[@]}" -o "$floors/png_floor" "$root/bench/floors/png_floor.c" -lpng -lz &&
       cc "${cflags[@]}" -o "$floors/sdl_floor" "$root/bench/floors/sdl_floor.c" $(pkg-config --cflags --libs sdl2) &&
       cc "${cflags[@]}" -o "$floors/window_probe" "$root/bench/floors/window_probe.c" -lX11 -lXtst -lXdamage; } \
     >>"$log" 2>&1; then
  cat "$log" >&2
  say "the floors did not build (Debian: libpng-dev libsdl2-dev libxtst-dev libxdamage-dev)"
  exit 2
fi
rm -f "$log"
replay=$build/kovgraph-replay
thumbnailer=$build/kovgraph-thumbnailer
viewer=$build/kovgraph
alternate=$floors/alternate
png_floor=$floors/png_floor

work=$(mktemp -d --tmpdir kovgraph-floors-XXXXXX)
xvfb_pid=""
window_pids=()
cleanup() {
  local pid
  for pid in "${window_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  [[ -n $xvfb_pid ]] && kill -TERM "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
python3 "$root/tools/make_examples.py" "$work" >/dev/null
cd "$work"

row() {  # WORK GOAL "A_MS B_MS RATIO" AGAINST
  local what=$1 goal=$2 figures=$3 against=$4
  read -r a b ratio <<<"$figures"
  awk -v w="$what" -v g="$goal" -v a="$a" -v b="$b" -v r="$ratio" -v o="$against" 'BEGIN {
    printf "  %-34s %9.2f ms  %-28s %9.2f ms  %6.2fx  goal %5.2fx  %s\n", w, a, o, b, r, g, (r <= g ? "met" : "NOT MET")
  }'
}

echo "medians of $runs alternating runs, $(nproc) cores, $(date -u +%FT%TZ)"

# --- The runner and the thumbnailer.
"$replay" --graph LONG5000 --out shot >/dev/null
"$png_floor" raw shot/LONG5000.png graph.raw palette.raw >/dev/null
"$thumbnailer" -s 256 LONG5000.KOV thumb.png
"$png_floor" raw thumb.png thumb.raw >/dev/null
"$png_floor" indexed LONG5000.KOV graph.raw palette.raw floor.png
cmp -s floor.png shot/LONG5000.png || { say "the floor's PNG is not the runner's, byte for byte"; exit 1; }
cat >all.gp <<'GNUPLOT'
set terminal png size 640,480 background '#000000'
set border lc rgb '#6080c0'
set grid lc rgb '#808080'
set yrange [0:2]
unset key
do for [i=0:200] {
  set output sprintf('gnuplot/g-%03d.png', i + 1)
  set xrange [i * 25:i * 25 + 24]
  plot 'LONG5000.KOV' skip 14 every ::(i * 25)::(i * 25 + 24) using ($0 + i * 25):1 with lines lc rgb '#ffff55'
}
GNUPLOT
all_runs=$(((runs + 1) / 2))
row "--graph" 1.5 "$("$alternate" "$runs" -- "$replay" --graph LONG5000 --out shot -- \
  "$png_floor" indexed LONG5000.KOV graph.raw palette.raw floor.png)" "C + libpng, same pixels"
row "--all at 25, fresh folder" 0.25 "$("$alternate" "$all_runs" --fresh all gnuplot -- \
  "$replay" --graph LONG5000 --samples 25 --all --out all -- gnuplot all.gp 2>/dev/null)" "gnuplot png, 201 screens"
row "--all at 25, over an old one" 0.25 "$("$alternate" "$all_runs" -- \
  "$replay" --graph LONG5000 --samples 25 --all --out all -- gnuplot all.gp 2>/dev/null)" "gnuplot png, 201 screens"
row "thumbnailer -s 256" 1.5 "$("$alternate" "$runs" -- "$thumbnailer" -s 256 LONG5000.KOV thumb.png -- \
  "$png_floor" rgb LONG5000.KOV thumb.raw 256 192 floor-thumb.png)" "C + libpng, 256x192 RGB"
row "thumbnailer -s 256" 0.5 "$("$alternate" "$runs" -- "$thumbnailer" -s 256 LONG5000.KOV thumb.png -- \
  gdk-pixbuf-thumbnailer -s 256 shot/LONG5000.png gdk.png)" "gdk-pixbuf-thumbnailer (PNG)"

# --- The window, in an X server of each size.
start_xserver() {  # SIZE: sets display and xvfb_pid
  [[ -n $xvfb_pid ]] && { kill -TERM "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  : >display.txt
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
  [[ -s display.txt ]] || { cat xvfb.log >&2; say "Xvfb did not start"; exit 1; }
  display=":$(head -n 1 display.txt)"
}
window_of() {  # NAME-PATTERN PID: prints the window id once it shows
  local wid=""
  for _ in $(seq 150); do
    wid=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n $wid ]] && { echo "$wid"; return 0; }
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  say "no window named '$1' showed"
  return 1
}
# Median of the probe's key times over $runs rounds of two keys, kovgraph and the floor in turn.
keys_row() {  # WHAT VIEWER_WID FLOOR_WID KEY...
  local what=$1 viewer_wid=$2 floor_wid=$3 round
  shift 3
  : >viewer.ms
  : >floor.ms
  for ((round = 0; round < runs; round++)); do
    DISPLAY=$display "$floors/window_probe" keys "$viewer_wid" 2 "$@" >>viewer.ms
    DISPLAY=$floor_display "$floors/window_probe" keys "$floor_wid" 2 "$@" >>floor.ms
  done
  row "$what" 1.5 "$(python3 -c '
import statistics, sys
a = [float(x) for x in open("viewer.ms")]
b = [float(x) for x in open("floor.ms")]
print(statistics.median(a), statistics.median(b), statistics.median(a) / statistics.median(b))')" "SDL2 filling the window"
}
run_viewer() {  # ARG...: starts kovgraph on $display; sets app_pid
  HOME=$work/home XDG_CONFIG_HOME=$config SDL_AUDIODRIVER=dummy DISPLAY=$display "$viewer" "$@" \
    >/dev/null 2>viewer.err &
  app_pid=$!
  window_pids+=("$app_pid")
}
mkdir -p home
for size in 1280x960 3840x2160; do
  # Each size a settings folder of its own: the window keeps its last size.
  config=$work/config-$size
  mkdir -p "$config"
  start_xserver "$size"
  floor_xvfb=$xvfb_pid
  floor_display=$display
  xvfb_pid=""
  start_xserver "$size"
  # The graph of the recording, opened in one step; its window's size is the floor's.
  run_viewer LONG5000.KOV
  graph_pid=$app_pid
  graph_wid=$(window_of 'LONG5000.KOV - .* - kovgraph$' "$graph_pid")
  read -r width height < <(DISPLAY=$display xdotool getwindowgeometry "$graph_wid" |
    awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  DISPLAY=$floor_display SDL_AUDIODRIVER=dummy "$floors/sdl_floor" "$width" "$height" >/dev/null 2>&1 &
  floor_pid=$!
  window_pids+=("$floor_pid")
  floor_wid=$(display=$floor_display window_of 'floor - kovgraph' "$floor_pid")
  sleep 1
  keys_row "paging key, ${width}x${height}" "$graph_wid" "$floor_wid" Next Prior
  kill -TERM "$graph_pid"
  wait "$graph_pid" 2>/dev/null || true
  run_viewer
  menu_pid=$app_pid
  menu_wid=$(window_of ' - kovgraph$' "$menu_pid")
  sleep 1
  keys_row "menu move, ${width}x${height}" "$menu_wid" "$floor_wid" Right
  kill -TERM "$menu_pid" "$floor_pid"
  wait "$menu_pid" "$floor_pid" 2>/dev/null || true
  if [[ $size == 1280x960 ]]; then
    # Start to first picture: each started by the probe, which ends it once its picture is up.
    : >viewer.ms
    : >floor.ms
    for ((round = 0; round < runs; round++)); do
      HOME=$work/home XDG_CONFIG_HOME=$config SDL_AUDIODRIVER=dummy DISPLAY=$display \
        "$floors/window_probe" start "$viewer" >>viewer.ms
      DISPLAY=$display "$floors/window_probe" start "$floors/sdl_floor" "$width" "$height" >>floor.ms
    done
    row "start to first picture, ${width}x${height}" 1.3 "$(python3 -c '
import statistics
a = [float(x) for x in open("viewer.ms")]
b = [float(x) for x in open("floor.ms")]
print(statistics.median(a), statistics.median(b), statistics.median(a) / statistics.median(b))')" "a bare SDL2 window"
  fi
  kill -TERM "$floor_xvfb" 2>/dev/null
  wait "$floor_xvfb" 2>/dev/null || true
done

# --- The short-name lookup and the page, by their own benchmarks, in the same run.
echo "short-name lookup:"
KOVGRAPH_RELEASE_BUILD=$build bash "$root/bench/short_name_lookup.sh" "$runs" | sed 's/^/  /'
page_build=${KOVGRAPH_FLOORS_PAGE_BUILD:-$root/build-floors-page}
if command -v emcmake >/dev/null && command -v chromium >/dev/null && command -v chromedriver >/dev/null; then
  log=$(mktemp --tmpdir kovgraph-floors-page-XXXXXX.log)
  if ! { [[ -f $page_build/CMakeCache.txt ]] ||
         emcmake cmake -S "$root" -B "$page_build" -DKOVGRAPH_WEB=ON -DCMAKE_BUILD_TYPE=Release; } >"$log" 2>&1 ||
     ! cmake --build "$page_build" -j"$(nproc)" >>"$log" 2>&1; then
    cat "$log" >&2
    say "the page's Release build failed"
    exit 2
  fi
  rm -f "$log"
  echo "page:"
  python3 "$root/bench/page_floor.py" "$page_build/web" "$page_build/page-floor" "$runs" | sed 's/^/  /'
else
  say "the page's rows are left out: emcmake, chromium or chromedriver is missing (tools/bootstrap.sh installs them)"
fi
