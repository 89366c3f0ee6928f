#!/usr/bin/env bash
# GNOME's compositor, headless, on a session bus of its own: it offers programs no Wayland idle
# protocol, so the watcher asks its idle monitor on the bus; with no input the monitor's watch
# starts the saver with the watcher's setting options, and it runs full screen without taking
# the compositor down; SIGTERM ends the watcher and its saver.
source "$(dirname "$0")/e2e_helpers.bash"
opening
command -v mutter >/dev/null || {
  echo "mutter is not installed (tools/deps.sh installs it)"
  exit 1
}
mkdir -p "$work/bin" "$work/home" "$work/run" "$work/config"
cp "$prog" "$work/bin/"
as_nobody=()
if [ "$(id -u)" -eq 0 ]; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$work/home" "$work/run" "$work/config"
fi
chmod 711 "$work"
chmod 700 "$work/run"
chmod -R a+rX "$work/bin"
# user_env COMMAND... &: COMMAND as the session's user, with the session's bus and compositor,
# $! naming COMMAND itself; (user_env COMMAND...) in the foreground.
user_env() {
  exec "${as_nobody[@]}" env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    DBUS_SESSION_BUS_ADDRESS="${bus:-}" WAYLAND_DISPLAY=wayland-0 MARBECK_CONFIG_DIR="$work/config" \
    SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
}

user_env dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
bus_pid=$!
on_exit "kill $bus_pid 2>/dev/null"
wait_for 50 test -s "$work/bus.address"
bus=$(head -1 "$work/bus.address")
user_env mutter --headless --wayland --no-x11 --virtual-monitor 1280x720 >"$work/mutter.log" 2>&1 &
mutter_pid=$!
on_exit "kill $mutter_pid 2>/dev/null"
monitor_answers() {
  (user_env gdbus call --session --dest org.gnome.Mutter.IdleMonitor \
    --object-path /org/gnome/Mutter/IdleMonitor/Core --method org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1)
}
check "mutter answers on its bus" wait_for 150 monitor_answers

user_env "$work/bin/marbeck" --idle --idle-after 2s --bubbles 7 --no-sound >"$work/watcher.log" 2>&1 &
watcher=$!
on_exit "kill $watcher 2>/dev/null"
child() { saver_pid=$(pgrep -P "$watcher") && [ -n "$saver_pid" ]; }
check "the watcher asks GNOME's idle monitor" wait_for 50 grep -qs "GNOME's idle monitor on the session bus, after 2 s" "$work/watcher.log"
check "no input: the saver starts" wait_for 100 child
sleep 2
check "the saver is still running full screen" child
check "with the watcher's settings" bash -c "tr '\\0' ' ' </proc/$saver_pid/cmdline | grep -q '/s --bubbles=7 --no-sound'"
check "mutter is still running" kill -0 "$mutter_pid"
kill -TERM "$watcher"
check "SIGTERM ends the watcher" wait_for 50 bash -c "! kill -0 $watcher 2>/dev/null"
check "and its saver" wait_for 50 bash -c "! kill -0 $saver_pid 2>/dev/null"
check "no sanitizer report" no_sanitizer_report "$work/watcher.log"

closing
