# shellcheck shell=bash disable=SC2034 # status and took_ms are for the sourcing test
# Sourced by the end-to-end tests that end a program while it works (and by bench/window_cpu.sh):
# whether it is blocked in a read, the CPU it used, and waiting for it to end; and, for those that
# need an X server, the tools for it.

# Skips the test (77) where Xvfb or xdotool is missing, and fails it without python3 or the other
# tools named, each given as TOOL:PACKAGE.
require_x_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (Debian: xvfb, xdotool)"
      exit 77
    fi
  done
  for tool in python3:python3 "$@"; do
    command -v "${tool%%:*}" >/dev/null || { echo "FAIL: ${tool%%:*} is not installed (Debian: ${tool#*:})"; exit 1; }
  done
}

# Whether the main thread of process PID is in a read of a file descriptor whose target matches
# the pattern WANTED (a readlink of /proc/PID/fd/N: "pipe:*", "/proc/kmsg"), polled for up to 5 s.
blocked_in_read() {
  local pid=$1 wanted=$2 call fd
  for _ in $(seq 50); do
    read -r call fd _ <"/proc/$pid/syscall" 2>/dev/null
    # shellcheck disable=SC2053 # WANTED is a pattern
    if [ "$call" = 0 ] && [[ "$(readlink "/proc/$pid/fd/$((fd))" 2>/dev/null)" == $wanted ]]; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Gives process PID (a child of this shell) up to SECONDS to end, looking every 10 ms; sets status
# to its exit status (or "still running", after killing it) and took_ms to the milliseconds
# from the call to its end.
wait_for_end() {
  local pid=$1 seconds=$2 started
  started=$(date +%s%N)
  local deadline=$((started + seconds * 1000000000))
  while kill -0 "$pid" 2>/dev/null && [ "$(date +%s%N)" -lt "$deadline" ]; do
    sleep 0.01
  done
  if kill -0 "$pid" 2>/dev/null; then
    status="still running"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    status=$?
  fi
  took_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}

# Gives the viewer started as app_pid up to SECONDS (default 10) to end, as wait_for_end does;
# app_pid is cleared, so that nothing later signals a process that is gone.
wait_for_exit() {
  wait_for_end "$app_pid" "${1:-10}"
  app_pid=""
}

# The CPU time process PID has used, user and system, in clock ticks (getconf CLK_TCK a second).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
