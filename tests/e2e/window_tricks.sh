#!/usr/bin/env bash
# The full-screen saver against what other X clients and a window manager can do to it, with
# and without openbox: Alt+Tab, a close request (WM_DELETE_WINDOW, _NET_CLOSE_WINDOW), a window
# mapped and focused over it, and its window destroyed under it. A protected saver stays on top
# and asks for the password; only the last ends it, with one line and a failure code.
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_helpers.bash"
under_xvfb "-screen 0 800x600x24" "$0" "$@"
prog="$build/shell/marbeck"
intruder="$build/tests/e2e/e2e_window_intruder"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../../tools/lsan.supp:print_suppressions=0}"
export SDL_AUDIODRIVER=dummy
ulimit -c 0

work=$(mktemp -d)
wm_pid=""
cleanup() {
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
private_folders
unset WAYLAND_DISPLAY
xsetroot -solid '#FF00FF'  # the desktop: magenta, so that a glimpse of it shows

protect() { printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=%s\r\n' "$1" >"$MARBECK_CONFIG_DIR/control.ini"; }

start() {  # start NAME: true once the scene runs
  trace="$work/$1.trace"
  out="$work/$1.out"
  "$prog" /s --seed 3 --trace "$trace" >"$out" 2>&1 &
  pid=$!
  wait_for 300 grep -q scene-start "$trace" 2>/dev/null || return 1
  sleep 0.5  # mapped, raised and grabbed
}
running() { kill -0 "$pid" 2>/dev/null; }
ends_within() {  # ends_within SECONDS: $code is the exit code
  for _ in $(seq $(($1 * 10))); do
    if ! running; then
      wait "$pid"
      code=$?
      return 0
    fi
    sleep 0.1
  done
  code=killed
  return 1
}
saver_window() { xdotool search --pid "$pid" 2>/dev/null | tail -1; }
shot() { import -window root "$work/shot.png" 2>/dev/null; }
share_of() {  # share_of COLOUR: percent of the screen in that colour
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v c="$1" -v total=$((800 * 600)) 'toupper($0) ~ c { n += $1 } END { printf "%d\n", n * 100 / total }'
}
sea_on_top() { shot && [ "$(share_of '#FF00FF')" -lt 2 ] && [ "$(share_of '#FFFFFF')" -lt 40 ]; }
asks_password() { wait_for 30 dialog_shown; }
dialog_shown() { shot && [ "$(share_of '#C0C0C0')" -ge 1 ]; }
answer_and_close() {  # the empty password was never changed: Enter closes
  xdotool key Return
  ends_within 10 && [ "$code" = 0 ]
}

round() {  # round LABEL
  local label=$1

  protect 1
  start "$label-alttab" || echo "FAILED: $label: the saver did not start"
  xdotool key alt+Tab
  sleep 1
  check "$label: Alt+Tab leaves the saver running" running
  check "$label: Alt+Tab shows no desktop" sea_on_top
  check "$label: Alt+Tab is a close attempt that asks for the password" asks_password
  check "$label: the password then closes it with 0" answer_and_close

  start "$label-delete" || echo "FAILED: $label: the saver did not start"
  "$intruder" delete "$(saver_window)"
  sleep 1
  check "$label: WM_DELETE_WINDOW leaves a protected saver running" running
  check "$label: WM_DELETE_WINDOW asks for the password" asks_password
  check "$label: after WM_DELETE_WINDOW the password closes it" answer_and_close

  if [ "$label" = openbox ]; then
    start "$label-netclose" || echo "FAILED: $label: the saver did not start"
    "$intruder" net-close "$(saver_window)"
    sleep 1
    check "$label: _NET_CLOSE_WINDOW leaves a protected saver running" running
    check "$label: _NET_CLOSE_WINDOW asks for the password" asks_password
    check "$label: after _NET_CLOSE_WINDOW the password closes it" answer_and_close
  fi

  start "$label-cover" || echo "FAILED: $label: the saver did not start"
  "$intruder" cover 4 >"$work/cover.id" &
  local cover=$!
  sleep 2
  check "$label: a window mapped over the saver does not stay over it" sea_on_top
  xdotool key a
  check "$label: keys still reach the covered saver" asks_password
  check "$label: and its password closes it" answer_and_close
  wait "$cover"

  protect 0
  start "$label-unprotected" || echo "FAILED: $label: the saver did not start"
  "$intruder" delete "$(saver_window)"
  check "$label: WM_DELETE_WINDOW closes an unprotected saver" ends_within 10
  check "$label: with exit code 0" test "$code" = 0

  protect 1
  start "$label-destroyed" || echo "FAILED: $label: the saver did not start"
  xdotool windowclose "$(saver_window)"
  check "$label: a window destroyed by another client ends the saver" ends_within 10
  check "$label: with a failure code, not a signal" test "$code" != killed -a "$code" != 0 -a "$code" -lt 128 2>/dev/null
  check "$label: saying so in one line" test "$(wc -l <"$out")" = 1
  check "$label: no sanitizer report" bash -c "! grep -qE 'Sanitizer|runtime error' '$out'"
}

round bare
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
round openbox

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
