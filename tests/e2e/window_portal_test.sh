#!/usr/bin/env bash
# Ctrl+O against the desktop's own file chooser: xdg-desktop-portal and its GTK back end, both
# started by D-Bus activation on a session bus of the test's own (dbus-run-session), the way a
# GNOME session starts them, on Xvfb with openbox. While the bus has not been told the display,
# the back end cannot start and the notice says that no chooser answered. Then the chooser is the
# window's own dialog, and the portal hands its back end the recordings' filter; Cancel in it
# leaves the window as it was; a recording chosen in it by keys (Ctrl+L, its path, Enter) opens
# its graph, equal to kovgraph-replay's; the window closed while the chooser is open ends with
# status 0 and takes the chooser with it. window_chooser_test.sh keeps what only a stand-in
# portal can show.
#
# usage: window_portal_test.sh KOVGRAPH KOVGRAPH_REPLAY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, openbox, dbus-run-session or the
# portal with its GTK back end).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: window_portal_test.sh KOVGRAPH KOVGRAPH_REPLAY"
kovgraph=$(realpath "${1:?$usage}")
replay=$(realpath "${2:?$usage}")

# shellcheck source=tests/e2e/process_checks.sh
source "$here/process_checks.sh"
require_x_tools xwd:x11-apps xprop:x11-utils dbus-send:dbus-bin dbus-monitor:dbus-bin \
  dbus-update-activation-environment:dbus-bin
for tool in openbox dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (Debian: openbox, dbus-daemon)"; exit 77; }
done
# Where Debian installs them; the bus starts them from its service files, which name these.
for service in /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gtk; do
  [ -x "$service" ] ||
    { echo "SKIP: $service is not installed (Debian: xdg-desktop-portal, xdg-desktop-portal-gtk)"; exit 77; }
done

# The whole test runs in a D-Bus session of its own, which ends with it. The portal picks the back
# end whose UseIn names the current desktop (gtk.portal: gnome). GTK_USE_PORTAL would have the
# GTK chooser ask the portal in turn; the accessibility bridge would start a bus of its own.
if [ -z "${KOVGRAPH_PORTAL_TEST_SESSION:-}" ]; then
  exec env -u DISPLAY -u GTK_USE_PORTAL -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    KOVGRAPH_PORTAL_TEST_SESSION=1 XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d --tmpdir kovgraph-portal-test.XXXXXX)
# shellcheck source=tests/e2e/x_session.sh
source "$here/x_session.sh"
# shellcheck source=tests/e2e/window_checks.sh
source "$here/window_checks.sh"

# The services the bus started, by the names they own on it: they end before their folders go (the
# document portal has a FUSE mount in the runtime folder).
stop_session_services() {
  local name owner pids=()
  for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk \
              org.freedesktop.portal.Documents org.freedesktop.impl.portal.PermissionStore; do
    owner=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
              org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '{ print $2 }')
    [ -n "$owner" ] && pids+=("$owner")
  done
  [ ${#pids[@]} -gt 0 ] && kill -TERM "${pids[@]}" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "${pids[@]}" 2>/dev/null || break
    sleep 0.1
  done
  for _ in $(seq 50); do
    mountpoint -q "$work/runtime/doc" || break
    sleep 0.1
  done
  mountpoint -q "$work/runtime/doc" && fusermount3 -u "$work/runtime/doc"
}
monitor_pid=""
end_test() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  app_pid=""
  [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null
  stop_session_services
  cleanup
}
trap end_test EXIT

mkdir -p "$work/run" "$work/chosen" "$work/home/.config" "$work/replay" "$work/runtime"
chmod 700 "$work/runtime"
printf 'XDG_PICTURES_DIR="$HOME/Pictures"\n' >"$work/home/.config/user-dirs.dirs"
cp "$here/../../examples/FAST2V.KOV" "$work/run/"
cp "$here/../../examples/REF1V5.KOV" "$work/chosen/Reference cell.kov"
(cd "$work/chosen" && "$replay" --graph "Reference cell" --out "$work/replay" >/dev/null 2>&1) ||
  { echo "FAIL: kovgraph-replay --graph 'Reference cell'"; exit 1; }

start_xserver 1920x1080
start_openbox
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display"
# What a desktop session hands the services it starts once it knows them; the display only later.
dbus-update-activation-environment HOME XDG_RUNTIME_DIR ||
  { echo "FAIL: dbus-update-activation-environment"; exit 1; }

# What the portal asks its back end, to see that it took the recordings' filter as given.
dbus-monitor --session "type='method_call',interface='org.freedesktop.impl.portal.FileChooser'" \
  >"$work/back-end-calls" 2>&1 &
monitor_pid=$!

(cd "$work/run" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$kovgraph") \
  >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_viewer_window portal "$work/app.err" || exit 1
x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
title_before=$(x xdotool getwindowname "$wid")
screenshot_of_main=""
rm -f "$work/home/Pictures"/kovgraph-*.png
sleep 0.5
keys ctrl+F5
wait_for_screenshot && screenshot_of_main="$work/main-before.png" && mv "$shot" "$screenshot_of_main"
[ -n "$screenshot_of_main" ] || fail "no screenshot of the main screen before the chooser"
# The screenshot's notice goes first, so that Cancel is seen to bring none.
for _ in $(seq 100); do
  [ "$(x xdotool getwindowname "$wid")" = "$title_before" ] && break
  sleep 0.1
done
expect_screen "the main screen before the chooser" no-notice

# A session that never told its bus the display: the portal starts, but its GTK back end cannot,
# so the portal offers no chooser, and the notice says so.
keys ctrl+o
expect_screen "the notice of a portal without a chooser" notice
wait_for_title "Ctrl+O with a portal that has no chooser" "no file chooser answered*drop a recording on the window*"
stop_session_services
dbus-update-activation-environment DISPLAY || fail "dbus-update-activation-environment DISPLAY"
for _ in $(seq 100); do
  [ "$(x xdotool getwindowname "$wid")" = "$title_before" ] && break
  sleep 0.1
done
expect_screen "the main screen once the notice is gone" no-notice

# Waits up to 20 s for the GTK chooser (the portal and its back end start on the first question);
# sets chooser to its window, or fails naming what the portal said.
wait_for_chooser() {
  chooser=""
  for _ in $(seq 200); do
    chooser=$(x xdotool search --onlyvisible --name '^Open a recording$' 2>/dev/null | head -n 1)
    [ -n "$chooser" ] && return 0
    sleep 0.1
  done
  fail "$1: no chooser named 'Open a recording' appeared; the window's title is '$(x xdotool getwindowname "$wid")'"
  return 1
}
wait_for_chooser_gone() {
  for _ in $(seq 100); do
    x xdotool search --onlyvisible --name '^Open a recording$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$1: the chooser is still open"
  return 1
}

# Cancel: the window as it was, with no notice.
keys ctrl+o
if wait_for_chooser "Ctrl+O"; then
  grep -q 'string "\*\.KOV"' "$work/back-end-calls" && grep -q 'string "Recordings (\*\.KOV)"' "$work/back-end-calls" ||
    fail "the portal did not hand its back end the recordings' filter: $(cat "$work/back-end-calls")"
  transient=$(x xprop -id "$chooser" WM_TRANSIENT_FOR)
  [[ "$transient" =~ (0x[0-9a-f]+)$ ]] && [ "$((BASH_REMATCH[1]))" = "$wid" ] ||
    fail "the chooser is not the window's own dialog: $transient"
  x timeout 5 xdotool windowfocus --sync "$chooser" 2>/dev/null
  x xdotool key Escape
  wait_for_chooser_gone "Escape in the chooser"
  sleep 1
  [ "$(x xdotool getwindowname "$wid")" = "$title_before" ] ||
    fail "after Cancel the title is '$(x xdotool getwindowname "$wid")', not '$title_before'"
  expect_screen "the window after Cancel" no-notice
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  [ -n "$screenshot_of_main" ] && screenshot_equals "the main screen after Cancel" "$screenshot_of_main"
fi

# A recording chosen by its path.
keys ctrl+o
if wait_for_chooser "Ctrl+O again"; then
  x timeout 5 xdotool windowfocus --sync "$chooser" 2>/dev/null
  x xdotool key --delay 80 ctrl+l
  sleep 0.5
  x xdotool type --delay 40 "$work/chosen/Reference cell.kov"
  sleep 0.5
  x xdotool key Return
  wait_for_chooser_gone "Enter on the path typed"
  wait_for_title "the chosen recording's graph" "REFERE~1.KOV*" 100
  x timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || x xdotool windowfocus "$wid"
  screenshot_equals "the chosen recording's graph" "$work/replay/Reference cell.png" 3
fi

# The window closed while its chooser is open: the program ends as from any screen, and the
# chooser goes with it (the portal ends the requests of a client that left the bus).
keys ctrl+o
if wait_for_chooser "Ctrl+O on the graph"; then
  x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
  wait_for_exit 10
  [ "$status" = 0 ] || fail "closing the window with the chooser open: exit status $status: $(cat "$work/app.err")"
  wait_for_chooser_gone "the window closed"
else
  x python3 "$here/x11_close.py" "$wid" || fail "could not close the window"
  wait_for_exit 10
fi
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks of the desktop's file chooser passed"
exit 0
