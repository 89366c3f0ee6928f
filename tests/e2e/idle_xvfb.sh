#!/usr/bin/env bash
# The idle watcher, installed opt-in, on the X server's own screen saver (MIT-SCREEN-SAVER) of
# Xvfb: with no input the server's timer starts the saver, a key closes it with 0 and the
# watcher waits again; XResetScreenSaver and xdg-screensaver suspend keep it away;
# --idle-after sets the server's timer and the end puts it back; one watcher per session;
# SIGTERM ends it and its saver.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"
unset WAYLAND_DISPLAY
watcher=""
on_exit '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null'

server_timeout() { xset q | sed -n 's/.*timeout: *\([0-9]*\).*/\1/p'; }
child() { pgrep -P "$watcher"; }
saver_running() { [ -n "$(child)" ]; }
# The saver shows the sea, so its window is up and takes input: a key sent before would go
# nowhere. (While the server's own screen saver is on, its window is the only child of the
# root that the server lists, so the saver's window cannot be searched for.)
sea_shown() {
  local colour share
  import -window root "$work/idle.png" 2>/dev/null || return 1
  read -r colour share <<<"$(dominant "$work/idle.png")"
  [ "$colour" = "#33FFCC" ] && [ "$share" -ge 40 ]
}
shown() { wait_for 80 saver_running && wait_for 50 sea_shown; }
stopped() { [ -z "$(child)" ]; }
start_watcher() {  # start_watcher ARGS...: true once it waits
  "$prog" --idle "$@" >"$work/watcher.log" 2>&1 &
  watcher=$!
  wait_for 50 grep -qs "waiting for idle time" "$work/watcher.log"
}
away_for() {  # away_for SECONDS: no saver starts meanwhile
  for _ in $(seq "$(($1 * 10))"); do
    saver_running && return 1
    sleep 0.1
  done
}

# Installed opt-in: the user unit waits to be enabled, the autostart entry to be copied.
prefix="$work/prefix"
check "cmake --install succeeds" bash -c "cmake --install '$build' --prefix '$prefix' >'$work/install.log'"
unit="$prefix/lib/systemd/user/marbeck-idle.service"
check "the user unit runs the installed watcher" grep -qx "ExecStart=$prefix/bin/marbeck --idle" "$unit"
check "it belongs to the graphical session" grep -qx "WantedBy=graphical-session.target" "$unit"
check "the autostart entry runs the watcher" grep -qx "Exec=marbeck --idle" "$prefix/share/marbeck/autostart/marbeck-idle.desktop"
check "nothing is in an autostart folder" test -z "$(find "$prefix" -path '*xdg/autostart*' -o -path '*.wants*')"

xset s 3 0
check "the watcher starts" start_watcher
check "it takes the X server's own idle time" grep -q "the X server's screen saver, after 3 s" "$work/watcher.log"
check "a second watcher exits 0 with a line" bash -c "'$prog' --idle | grep -q 'already runs'"
check "no input: the saver starts after the idle time and shows the sea" shown
cp "$work/idle.png" "$build/idle_screen.png"
xdotool key a
check "a key closes it" wait_for 50 stopped
check "with 0" bash -c "! grep -q 'ended with' '$work/watcher.log'"
check "the watcher goes on: idle again starts it again" shown

# A player resetting the X screen saver keeps the saver away. It starts resetting before the
# key that closes the saver, so that a slow end of the saver leaves the server's timer no time
# to run out unwatched.
(for _ in $(seq 30); do xset s reset; sleep 0.3; done) &
resetter=$!
xdotool key a
check "and a key closes it again" wait_for 50 stopped
check "XResetScreenSaver keeps it away" away_for 5
wait "$resetter"
check "without the resets it comes" shown
xdotool key a
check "closed once more" wait_for 50 stopped

xev -geometry 100x100+0+0 >"$work/player.xev" 2>&1 &
player=$!
wait_for 50 grep -qs "Outer window is" "$work/player.xev"
player_window=$(grep -o 'Outer window is 0x[0-9a-f]*' "$work/player.xev" | grep -o '0x[0-9a-f]*')
xdg-screensaver suspend "$player_window"
check "xdg-screensaver suspend keeps it away" away_for 6
xdg-screensaver resume "$player_window"
kill "$player" 2>/dev/null
check "resumed, it comes" wait_for 80 saver_running

child_pid=$(child)
kill -TERM "$watcher"
check "SIGTERM ends the watcher" wait_for 50 bash -c "! kill -0 $watcher 2>/dev/null"
check "and the saver it ran" wait_for 50 bash -c "! kill -0 ${child_pid:-0} 2>/dev/null"
watcher=""

check "--idle-after sets the server's timer" start_watcher --idle-after 2s
check "to its time" test "$(server_timeout)" = 2
kill -TERM "$watcher"
wait "$watcher"
check "a watcher ended by SIGTERM exits 0" test $? -eq 0
watcher=""
check "the end puts the server's own back" test "$(server_timeout)" = 3

xset s 0 0
check "a server without idle time gets 10 minutes" start_watcher
check "and says so" grep -q "after 600 s" "$work/watcher.log"
kill -TERM "$watcher"
wait "$watcher"
watcher=""
check "which goes when the watcher does" test "$(server_timeout)" = 0

check "--idle takes no saver switches" bash -c "! '$prog' --idle --window 2>/dev/null"
check "--idle-after refuses a malformed time" bash -c "! '$prog' --idle-after 5x 2>/dev/null"
check "no sanitizer report" bash -c "! grep -q 'Sanitizer\|runtime error' '$work/watcher.log'"

closing
