#!/usr/bin/env bash
# The full-screen saver against what other X clients and a window manager can do to it, with
# and without openbox: Alt+Tab, a close request (WM_DELETE_WINDOW; _NET_CLOSE_WINDOW, which no
# window manager answers for the saver's window), a window mapped and focused over it, and its
# window destroyed under it. A protected saver stays on top and asks for the password; only the
# last ends it, with one line and a failure code.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 800x600x24"
intruder="$build/tests/e2e/e2e_window_intruder"
ulimit -c 0
on_exit 'running && kill -KILL "$pid"'
xsetroot -solid '#FF00FF'  # the desktop: magenta, so that a glimpse of it shows

protect() { printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=%s\r\n' "$1" >"$MARBECK_CONFIG_DIR/control.ini"; }

begin() {  # begin NAME: a protected or unprotected saver, once its scene runs
  start "$1" /s --seed 3 && sleep 0.5  # mapped, raised and grabbed
}
saver_window() {  # the saver's X window, once it has one
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --pid "$pid" 2>/dev/null | tail -1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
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
  finish 0
}

round() {  # round LABEL
  local label=$1

  protect 1
  check "$label: the saver starts" begin "$label-alttab"
  xdotool key alt+Tab
  sleep 1
  check "$label: Alt+Tab leaves the saver running" running
  check "$label: Alt+Tab shows no desktop" sea_on_top
  check "$label: Alt+Tab is a close attempt that asks for the password" asks_password
  check "$label: the password then closes it with 0" answer_and_close

  check "$label: the saver starts" begin "$label-delete"
  "$intruder" delete "$(saver_window)"
  sleep 1
  check "$label: WM_DELETE_WINDOW leaves a protected saver running" running
  check "$label: WM_DELETE_WINDOW asks for the password" asks_password
  check "$label: after WM_DELETE_WINDOW the password closes it" answer_and_close

  if [ "$label" = openbox ]; then
    check "$label: the saver starts" begin "$label-netclose"
    "$intruder" net-close "$(saver_window)"
    sleep 1
    check "$label: _NET_CLOSE_WINDOW leaves a protected saver running" running
    # No window manager handles the saver's window: the request changes nothing.
    check "$label: _NET_CLOSE_WINDOW shows no desktop" sea_on_top
    xdotool key a
    check "$label: a key then asks for the password" asks_password
    check "$label: after _NET_CLOSE_WINDOW the password closes it" answer_and_close
  fi

  check "$label: the saver starts" begin "$label-cover"
  "$intruder" cover 4 >"$work/cover.id" &
  local cover=$!
  sleep 2
  check "$label: a window mapped over the saver does not stay over it" sea_on_top
  xdotool key a
  check "$label: keys still reach the covered saver" asks_password
  check "$label: and its password closes it" answer_and_close
  wait "$cover"

  check "$label: the saver starts" begin "$label-config"
  "$saver" /c >"$work/config.out" 2>&1 &
  local config=$!
  sleep 3
  check "$label: a configuration dialog opened over the saver does not stay over it" sea_on_top
  kill "$config" 2>/dev/null
  wait "$config" 2>/dev/null
  xdotool key a
  check "$label: the saver asks for the password after it" asks_password
  check "$label: and closes on the password" answer_and_close

  protect 0
  check "$label: the saver starts" begin "$label-unprotected"
  "$intruder" delete "$(saver_window)"
  check "$label: WM_DELETE_WINDOW closes an unprotected saver with 0" finish 0

  protect 1
  check "$label: the saver starts" begin "$label-destroyed"
  xdotool windowclose "$(saver_window)"
  check "$label: a window destroyed by another client ends the saver with 1" finish 1
  check "$label: saying so in one line" test "$(wc -l <"$out")" = 1
  check "$label: no sanitizer report" no_sanitizer_report "$out"
}

round bare
start_window_manager
round openbox

closing
