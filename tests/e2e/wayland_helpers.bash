# Sourced by the Wayland scripts after e2e_helpers.bash: a headless sway of their own, with
# its clients run as an unprivileged user (sway refuses root). Everything they run is copied
# under $work (a temporary folder), which that user can read.

# as_user COMMAND...: COMMAND in the compositor's session, as nobody when the script runs as
# root. spawn_user COMMAND... & does the same in the background with $! naming COMMAND itself.
as_user() { (spawn_user "$@"); }
spawn_user() {
  local session=()
  [ -n "${sway_socket:-}" ] && session=(WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$sway_socket")
  exec "${as_nobody[@]}" env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" "${session[@]}" \
    MARBECK_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="$user_asan" LSAN_OPTIONS="$user_lsan" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
}

# start_sway BUILD [OUTPUTS [WxH]]: true once the compositor answers and its seat has a pointer
# and a keyboard (tests/e2e/virtual_input.cpp, driven through input()); the saver and the input
# helper are copied from BUILD (a build without the tests gives no input). Outputs are 1280x720
# unless WxH is given; $sway_extra, if set, is added to the compositor's configuration.
start_sway() {
  local build=$1 outputs=${2:-1} mode=${3:-1280x720}
  mkdir -p "$work/bin" "$work/home" "$work/run" "$work/config" "$work/out"
  cp "$build/shell/marbeck" "$work/bin/"
  [ -x "$build/tests/e2e/e2e_virtual_input" ] && cp "$build/tests/e2e/e2e_virtual_input" "$work/bin/"
  user_asan=${ASAN_OPTIONS:-}
  user_lsan=${LSAN_OPTIONS:-}
  printf 'xwayland disable\noutput * bg #000000 solid_color\noutput * mode %s\ndefault_border none\n' "$mode" >"$work/sway.config"
  # Lines of the caller's own (key bindings, say) after those.
  [ -z "${sway_extra:-}" ] || printf '%s\n' "$sway_extra" >>"$work/sway.config"
  as_nobody=()
  if [ "$(id -u)" -eq 0 ]; then
    as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$work/home" "$work/run" "$work/config" "$work/out"
  fi
  chmod 700 "$work/run"
  spawn_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS="$outputs" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  # sway names its socket for its user and process.
  local uid
  uid=$(if [ ${#as_nobody[@]} -gt 0 ]; then id -u nobody; else id -u; fi)
  sway_socket="$work/run/sway-ipc.$uid.$sway_pid.sock"
  wait_for 100 test -S "$sway_socket" || return 1
  wayland_display=$(cd "$work/run" && compgen -G "wayland-*" | grep -v lock | head -1)
  wait_for 50 as_user swaymsg -t get_outputs >/dev/null 2>&1 || return 1
  [ -x "$work/bin/e2e_virtual_input" ] || return 0
  rm -f "$work/input.in" "$work/out/input.log"
  mkfifo -m 666 "$work/input.in"
  spawn_user "$work/bin/e2e_virtual_input" <"$work/input.in" >"$work/out/input.log" 2>&1 &
  exec 7>"$work/input.in"
  input_lines=0
  wait_for 50 grep -qs ready "$work/out/input.log"
}

# input LINE: one line for the input helper; true once it has been carried out.
input() {
  echo "$*" >&7
  input_lines=$((input_lines + 1))
  wait_for 50 input_done
}
input_done() { [ "$(grep -c '^ok$' "$work/out/input.log")" -ge "$input_lines" ]; }

stop_sway() {
  [ -n "${sway_pid:-}" ] || return 0
  exec 7>&-
  kill "$sway_pid" 2>/dev/null
  wait "$sway_pid" 2>/dev/null
  rm -f "$work"/run/wayland-* "$work"/run/sway-ipc.*
  sway_pid=""
  sway_socket=""
}
