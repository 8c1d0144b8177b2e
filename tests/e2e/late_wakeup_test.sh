#!/usr/bin/env bash
# A message to the window that reaches the X server after the window is gone (SDL's wakeup as the
# window closes) ends nothing while the window's X error handler lives, and would without it;
# another error on the gone window still reaches the handler before it.
#
# usage: late_wakeup_test.sh PROBE
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "${1:?usage: late_wakeup_test.sh PROBE}")
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed (Debian: xvfb)"; exit 77; }

work=$(mktemp -d --tmpdir kovgraph-late-wakeup-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
start_xserver 640x480

# mode, the exit status wanted, what it shows
cases=(
  "pass 0 a late ClientMessage is let pass"
  "bare 1 without the handler the same message ends the process"
  "map 1 a late MapWindow still goes to the handler before"
)
for entry in "${cases[@]}"; do
  read -r mode wanted what <<<"$entry"
  x env SDL_AUDIODRIVER=dummy "$probe" "$mode" >"$work/$mode.out" 2>&1
  got=$?
  [ "$got" = "$wanted" ] || fail "$what: exit status $got, not $wanted: $(cat "$work/$mode.out")"
done
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all late wakeup checks passed"
exit 0
