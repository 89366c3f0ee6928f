#!/usr/bin/env bash
# Compositors that offer a client no lock. weston's headless backend has no seat: the saver
# says so in one line, runs in every mode without input, and ends with one line and exit 1
# when the compositor goes away. On a bare mutter (GNOME's compositor) a protected saver
# leans on the login manager: a stand-in on a private system bus (tests/e2e/
# login_manager_standin.cpp) answers, and another window taking the focus makes the saver
# lock the session through it; with no login manager the saver says protection cannot hold,
# and so does the idle watcher as it starts.
source "$(dirname "$0")/e2e_helpers.bash"

needs weston mutter dbus-daemon dbus-run-session

opening
chmod 755 "$work"
source "$here/wayland_helpers.bash"
mkdir -p "$work/bin" "$work/home" "$work/run" "$work/config" "$work/out"
cp "$build/shell/marbeck" "$build/tests/e2e/e2e_login_manager_standin" "$work/bin/"
as_nobody=()
if [ "$(id -u)" -eq 0 ]; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$work/home" "$work/run" "$work/config" "$work/out"
fi
chmod 700 "$work/run"
user_asan=${ASAN_OPTIONS:-}
user_lsan=${LSAN_OPTIONS:-}
# on SOCKET COMMAND...: COMMAND as the user, a client of that compositor; spawn_on SOCKET
# COMMAND... & does the same in the background with $! naming COMMAND itself.
on() { (spawn_on "$@"); }
spawn_on() { spawn_user env WAYLAND_DISPLAY="$1" "${@:2}"; }
lines() { wc -l <"$1"; }

spawn_user weston --backend=headless-backend.so --socket=wl-weston --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
on_exit "kill $weston 2>/dev/null"
check "weston starts" wait_for 100 test -S "$work/run/wl-weston"

for mode in /s --window; do
  on wl-weston "$work/bin/marbeck" "$mode" --seconds 2 >"$work/out/weston.log" 2>&1
  code=$?
  check "weston without a seat: $mode ends with 0" test "$code" -eq 0
  check "and says in one line that there is no input" \
    test "$(lines "$work/out/weston.log")" -eq 1 -a "$(grep -c 'offers no seat' "$work/out/weston.log")" -eq 1
done
spawn_on wl-weston "$work/bin/marbeck" /c >"$work/out/weston_c.log" 2>&1 &
pid=$!
check "the configuration dialog opens and waits" alive
kill -TERM "$pid"
wait "$pid"
code=$?
check "and ends on SIGTERM, not on a fault of its own" test "$code" -eq 143 -o "$code" -lt 128

spawn_on wl-weston "$work/bin/marbeck" /s >"$work/out/gone.log" 2>&1 &
pid=$!
check "the saver runs" alive
kill "$weston"
check "the compositor going away ends it with 1" finish 1
# The line about the seat, and one about the compositor.
check "and one line" test "$(lines "$work/out/gone.log")" -eq 2 -a "$(grep -c 'compositor was lost' "$work/out/gone.log")" -eq 1

# A private system bus where the stand-in owns the login manager's name.
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/run/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
spawn_user dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >"$work/bus.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
check "the private system bus starts" wait_for 50 test -S "$work/run/system_bus"
bus=unix:path=$work/run/system_bus
spawn_user env DBUS_SYSTEM_BUS_ADDRESS="$bus" "$work/bin/e2e_login_manager_standin" >"$work/out/standin.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
check "the stand-in owns the login manager's name" wait_for 50 grep -qs ready "$work/out/standin.log"

# Its session bus, where its idle monitor answers, is kept for the idle watcher.
# dbus-run-session leaves its child running when it is ended: mutter's own pid is the one to end.
spawn_user dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1"; echo $$ >"$2"; shift 2; exec "$@"' - \
  "$work/out/session_bus" "$work/out/mutter.pid" mutter --headless --wayland --no-x11 --virtual-monitor 1280x720 \
  --wayland-display=wl-mutter >"$work/mutter.log" 2>&1 &
wait_for 50 test -s "$work/out/mutter.pid"
mutter=$(cat "$work/out/mutter.pid")
on_exit "kill $mutter 2>/dev/null"
check "mutter starts" wait_for 100 test -S "$work/run/wl-mutter"

ini="$work/config/control.ini"
printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n' >"$ini"
chmod 600 "$ini"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$ini"
spawn_on wl-mutter env DBUS_SYSTEM_BUS_ADDRESS="$bus" "$work/bin/marbeck" /s --seconds 6 >"$work/out/mutter.log" 2>&1 &
pid=$!
check "mutter: the protected saver says the login manager keeps the session" \
  wait_for 50 grep -qs "the login manager locks the session when the saver is hidden" "$work/out/mutter.log"
sleep 1.5
check "and nothing is locked while it keeps the screen" test "$(grep -c lock "$work/out/standin.log")" -eq 0
# Another program's window takes the focus.
on wl-mutter env MARBECK_CONFIG_DIR="$work/out" "$work/bin/marbeck" --window --seconds 2 >"$work/out/other.log" 2>&1
check "another window taking the focus locks the session through the login manager" \
  grep -q '^lock$' "$work/out/standin.log"
check "as the saver says" grep -q "the saver was hidden: the login manager locked the session" "$work/out/mutter.log"
check "the saver ends as asked" finish 0
check "mutter survives it" kill -0 "$mutter"

on wl-mutter env DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/run/no_bus "$work/bin/marbeck" /s --seconds 1 \
  >"$work/out/nobody.log" 2>&1
check "without a login manager one line says protection cannot hold" \
  grep -q "password protection cannot hold here" "$work/out/nobody.log"

# The idle watcher says the same in one line at its start, and only where it holds: a password
# on, and no login manager.
watcher_says() {  # watcher_says NAME SYSTEM_BUS: the watcher's lines until it waits, then ended
  spawn_on wl-mutter env DBUS_SESSION_BUS_ADDRESS="$(cat "$work/out/session_bus")" DBUS_SYSTEM_BUS_ADDRESS="$2" \
    "$work/bin/marbeck" --idle --idle-after 1h >"$work/out/$1.log" 2>&1 &
  pid=$!
  wait_for 100 grep -qs "waiting for idle time" "$work/out/$1.log" || return 1
  kill -TERM "$pid"
  finish 0
}
cannot_hold() { grep -c "password protection cannot hold here" "$work/out/$1.log"; }
check "--idle without a login manager starts" watcher_says idle_nobody unix:path=$work/run/no_bus
check "and says in one line that protection cannot hold" test "$(cannot_hold idle_nobody)" -eq 1
check "--idle with a login manager starts" watcher_says idle_login "$bus"
check "and says nothing of it" test "$(cannot_hold idle_login)" -eq 0
printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=0\r\n' >"$ini"
check "--idle without a password starts" watcher_says idle_open unix:path=$work/run/no_bus
check "and says nothing of it either" test "$(cannot_hold idle_open)" -eq 0
check "no sanitizer report" bash -c "! grep -q 'Sanitizer\|runtime error' '$work'/out/*.log"

closing
