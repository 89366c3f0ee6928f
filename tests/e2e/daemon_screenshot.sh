#!/usr/bin/env bash
# A daemon's window offering the desktop it covered (_SCREENSAVER_SCREENSHOT): with Clear Screen
# off the scene is drawn over that picture, as the full-screen saver draws over the desktop;
# with Clear Screen on, over the sea. Its own --screenshot shows the same. Where no session bus
# runs (a daemon's modules often have none) nothing starts one: libdbus's autolaunch would
# leave a bus daemon behind, registered on the X display. Then the same under the real daemon,
# which saves the desktop before it covers it.
source "$(dirname "$0")/e2e_helpers.bash"
# Without access control: the daemon runs as another user than this script.
opening "-ac -screen 0 800x600x24"
chmod 755 "$work"
offer="$build/tests/e2e/e2e_offered_screenshot"
mkfifo "$work/offer.in"
"$offer" AA5500 <"$work/offer.in" >"$work/offer.id" &
offer_pid=$!
exec 8>"$work/offer.in"
on_exit "exec 8>&-; kill $offer_pid 2>/dev/null"
check "the daemon's window is up" wait_for 50 test -s "$work/offer.id"
unset DBUS_SESSION_BUS_ADDRESS
export XSCREENSAVER_WINDOW
XSCREENSAVER_WINDOW=$(cat "$work/offer.id")

shows() { [[ "$(dominant "$1")" == "$2 "* ]]; }  # shows FILE #RRGGBB: the commonest colour
for case in "--no-clear-screen #AA5500" "--clear-screen #33FFCC"; do
  read -r option colour <<<"$case"
  "$prog" --root "$option" --seconds 3 --screenshot "$work/own.png" >"$work/root.out" 2>&1 &
  root_pid=$!
  sleep 2
  import -window root "$work/shown.png"
  wait "$root_pid"
  check "$option: ends with 0" test $? -eq 0
  check "$option: the window shows $colour under the scene" shows "$work/shown.png" "$colour"
  check "$option: its own screenshot too" shows "$work/own.png" "$colour"
done
check "no session bus was started" bash -c "! xlsatoms | grep -q _DBUS_SESSION_BUS"

exec 8>&-
kill "$offer_pid" 2>/dev/null
unset XSCREENSAVER_WINDOW
xsetroot -solid '#AA5500'
mkdir -p "$work/bin"
cp "$prog" "$work/bin/marbeck"
check "the daemon starts" start_daemon "marbeck --root --no-clear-screen" "$work/bin"
daemon xscreensaver-command -activate >/dev/null 2>&1
desktop_under_daemon() { import -window root "$work/daemon.png" && shows "$work/daemon.png" "#AA5500"; }
check "under the daemon the saved desktop shows under the scene" wait_for 100 desktop_under_daemon
check "the daemon offered it" grep -q "saved screenshot" "$work/daemon.log"
daemon xscreensaver-command -deactivate >/dev/null 2>&1
closing
