#!/usr/bin/env bash
# Compositors that draw no title bars (weston's headless backend, a bare headless mutter): the
# ordinary window and the configuration dialog get one of the program's own, a frame of
# subsurfaces around the content, whose window geometry takes the title bar above the content
# (read from the client's own protocol log, WAYLAND_DEBUG). On mutter the window manager's close
# (Alt+F4, through its remote desktop service) reaches the program through the frame and ends
# the window with 0.
source "$(dirname "$0")/e2e_helpers.bash"

needs weston mutter dbus-daemon

opening
chmod 711 "$work"
mkdir -p "$work/bin" "$work/home" "$work/run" "$work/config" "$work/out"
cp "$prog" "$build/tests/e2e/e2e_remote_keys" "$work/bin/"
chmod -R a+rX "$work/bin"
as_nobody=()
if [ "$(id -u)" -eq 0 ]; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$work/home" "$work/run" "$work/config" "$work/out"
fi
chmod 700 "$work/run"
# user_env SOCKET COMMAND... &: COMMAND as the user, a client of that compositor.
user_env() {
  exec "${as_nobody[@]}" env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    DBUS_SESSION_BUS_ADDRESS="${bus:-}" WAYLAND_DISPLAY="$1" MARBECK_CONFIG_DIR="$work/config" \
    SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "${@:2}"
}
# framed LOG W H: the log shows a frame made and a window geometry of W x (H + a title bar),
# the title bar above the content.
framed() {
  grep -q 'get_subsurface' "$1" &&
    grep -E "xdg_surface@[0-9]+\.set_window_geometry\(0, -[0-9]+, $2, [0-9]+\)" "$1" | tail -1 |
    sed -E 's/.*set_window_geometry\(0, -([0-9]+), [0-9]+, ([0-9]+)\).*/\1 \2/' |
      { read -r bar height && [ "$bar" -gt 0 ] && [ "$height" -eq $(($3 + bar)) ]; }
}

# on COMPOSITOR SOCKET: the window and the dialog there.
on() {
  local name=$1 socket=$2
  (user_env "$socket" env WAYLAND_DEBUG=1 "$work/bin/marbeck" --window --size 800x600 --seconds 2 \
    >"$work/out/$name.log" 2>&1)
  check "$name: --window ends with 0" test $? -eq 0
  check "and was framed, the title bar above its 800x600" framed "$work/out/$name.log" 800 600
  user_env "$socket" env WAYLAND_DEBUG=1 "$work/bin/marbeck" /c >"$work/out/${name}_c.log" 2>&1 &
  pid=$!
  check "$name: the configuration dialog opens framed" wait_for 50 grep -q 'set_window_geometry(0, -' \
    "$work/out/${name}_c.log"
  check "and waits" alive
  kill -TERM "$pid"
  wait "$pid"
  local code=$?
  check "and ends on SIGTERM, not on a fault of its own" test "$code" -eq 143 -o "$code" -lt 128
  check "no sanitizer report" no_sanitizer_report "$work/out/$name.log"
}

user_env wl-weston weston --backend=headless-backend.so --socket=wl-weston --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
on_exit "kill $weston 2>/dev/null"
check "weston starts" wait_for 100 test -S "$work/run/wl-weston"
on weston wl-weston

user_env "" dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
on_exit "kill $! 2>/dev/null"
wait_for 50 test -s "$work/bus.address"
bus=$(head -1 "$work/bus.address")
user_env "" mutter --headless --wayland --no-x11 --wayland-display wl-mutter --virtual-monitor 1280x720 \
  >"$work/mutter.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
check "mutter starts" wait_for 150 test -S "$work/run/wl-mutter"
on mutter wl-mutter

user_env wl-mutter env WAYLAND_DEBUG=1 "$work/bin/marbeck" --window --seconds 60 >"$work/out/close.log" 2>&1 &
pid=$!
check "mutter: the window opens framed" wait_for 50 grep -q 'set_window_geometry(0, -' "$work/out/close.log"
# Alt+F4, again until the window has been shown and focused (slower under the sanitizers).
closed() { grep -qE 'xdg_toplevel@[0-9]+\.close\(\)' "$work/out/close.log"; }
alt_f4() { (user_env "" "$work/bin/e2e_remote_keys" 56 62) && wait_for 10 closed; }
check "Alt+F4 asks it to close" wait_for 10 alt_f4
check "which ends it with 0" finish 0

closing
