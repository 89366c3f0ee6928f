#!/usr/bin/env bash
# The saver under Debian's screen-saver daemon on Xvfb, installed into a fresh prefix and
# listed as the README says: activation runs it in the daemon's window and the scene shows
# there; deactivation ends it cleanly with nothing left running.
# Then the daemon's other conventions without the daemon: a small preview window given by
# --window-id, each ending signal, and the window going away.
source "$(dirname "$0")/e2e_helpers.bash"
if ! command -v xscreensaver >/dev/null; then
  echo "xscreensaver is not installed (tools/deps.sh installs it)"
  check "xscreensaver is installed" false
  closing
fi
# Without access control: the daemon may have to run as another user than this script, who
# reads the installed saver in $work.
opening "-ac -screen 0 1024x768x24"
chmod 755 "$work"

# The installed tree, as Debian's packages lay theirs out.
prefix="$work/prefix"
check "cmake --install succeeds" bash -c "cmake --install '$build' --prefix '$prefix' >'$work/install.log'"
for file in bin/marbeck share/man/man6/marbeck.6 share/xscreensaver/config/marbeck.xml \
  share/applications/marbeck.desktop share/icons/hicolor/48x48/apps/marbeck.png \
  share/icons/hicolor/128x128/apps/marbeck.png; do
  check "installs $file" test -s "$prefix/$file"
done
check "the daemon's folder links to the program" test "$prefix/libexec/xscreensaver/marbeck" -ef "$prefix/bin/marbeck"
check "the manual page renders without warnings" \
  bash -c "man --warnings -l '$prefix/share/man/man6/marbeck.6' 2>&1 >/dev/null | (! grep .)"
check "the desktop entry opens the configuration dialog" grep -qx "Exec=marbeck /c" "$prefix/share/applications/marbeck.desktop"
check "the description runs it with --root" grep -q '<command arg="--root"/>' "$prefix/share/xscreensaver/config/marbeck.xml"

daemon_trace="$work/home/daemon.trace"
saver_running() { pgrep -f -- "--trace $daemon_trace" >/dev/null; }
saver_gone() { ! saver_running; }
check "the daemon starts" start_daemon "\"Grondel's Marbeck\"  marbeck --root --trace $daemon_trace" "$prefix/bin"

daemon xscreensaver-command -activate >/dev/null 2>&1
check "activation starts the saver" wait_for 100 saver_running
check "the scene starts in the daemon's window" wait_for 100 grep -qs scene-start "$daemon_trace"
check "it draws at the screen's size" grep -q '"scene-start","width":1024,"height":768' "$daemon_trace"
sleep 1.5
import -window root "$work/daemon.png"
cp "$work/daemon.png" "$build/daemon_screen.png"
read -r colour share <<<"$(dominant "$work/daemon.png")"
check "the daemon's screen shows the sea" test "$colour" = "#33FFCC" -a "$share" -ge 40
check "input is the daemon's: no anchor, no close" test "$(grep -c '"anchor"\|"close"' "$daemon_trace")" = 0

daemon xscreensaver-command -deactivate >/dev/null 2>&1
check "deactivation ends the saver" wait_for 50 saver_gone
check "its scene was taken down" grep -q scene-end "$daemon_trace"
check "no sanitizer report" no_sanitizer_report "$work/daemon.log"

stop_daemon

# A settings program's preview pane: a small window of another program.
preview() {  # preview NAME: starts the saver in a fresh 320x240 window; true once its scene runs
  xev -geometry 320x240+0+0 >"$work/$1.xev" 2>&1 &
  xev_pid=$!
  wait_for 50 grep -qs "Outer window is" "$work/$1.xev" || return 1
  xid=$(grep -o 'Outer window is 0x[0-9a-f]*' "$work/$1.xev" | grep -o '0x[0-9a-f]*')
  start "$1" --root --window-id "$xid"
}

check "the preview starts" preview pane
check "it draws at the pane's size" grep -q '"scene-start","width":320,"height":240' "$trace"
sleep 1
import -window root "$work/pane.png"
read -r colour share <<<"$(dominant "$work/pane.png" 320x240+0+0)"
check "the pane shows the sea" test "$colour" = "#33FFCC" -a "$share" -ge 40
xdotool mousemove 100 100 sleep 0.2 mousemove 200 200 click 1 key space
sleep 0.5
check "input in the pane does not end it" running
for signal in TERM INT HUP; do
  [ "$signal" != TERM ] && check "the preview starts again" preview "$signal"
  kill -"$signal" "$pid"
  check "SIG$signal ends it with 0" finish
  check "SIG$signal takes the scene down" grep -q scene-end "$trace"
  kill "$xev_pid"
  wait "$xev_pid" 2>/dev/null
done

check "the preview starts once more" preview gone
kill "$xev_pid"
check "its window going away ends it with 1" finish 1
check "and says so" grep -q "to draw on has gone away" "$work/gone.out"

check "an id that is no window is refused" bash -c "! '$prog' --window-id 0xZZ 2>'$work/badid.out'"
check "with a clear message" grep -q "expects an X window id" "$work/badid.out"

closing
