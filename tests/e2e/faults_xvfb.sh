#!/usr/bin/env bash
# Saver mode when the outside world fails: no display at all, an audio driver that cannot
# start (the saver runs silently), and the X server going away under a running saver (a
# clean exit with a message, no hang, no core, no sanitizer report).
source "$(dirname "$0")/e2e_helpers.bash"
ulimit -c 0
opening
xvfb_pid=
on_exit '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null'
unset WAYLAND_DISPLAY

# An X server of our own on a free display number, so that it can be killed.
start_xvfb() {
  local fd="$work/display"
  rm -f "$fd"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$fd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$fd")"
}

stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

traced() { grep -q "\"event\":\"$1\"" "$trace"; }

# No display: one line that says so, and a failure code.
env -u DISPLAY "$prog" /s >"$work/nodisplay.out" 2>&1
code=$?
check "no display fails" test "$code" -ne 0
check "no display is one line" test "$(wc -l <"$work/nodisplay.out")" = 1
check "the line names the display" grep -q "no display available" "$work/nodisplay.out"
# A Wayland session whose compositor is gone: the line names it as well as the X display.
env -u DISPLAY WAYLAND_DISPLAY=gone-compositor "$prog" /s >"$work/nowayland.out" 2>&1
check "a compositor that cannot be reached is named too" \
  bash -c "grep -q 'Wayland compositor' '$work/nowayland.out' && grep -q 'DISPLAY is not set' '$work/nowayland.out'"

# A server that asks for an authorisation the saver was not given: the line says so instead of
# "cannot be reached".
echo "add :0 . $(mcookie)" | xauth -q -f "$work/cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$work/cookie" -screen 0 320x240x24 -nolisten tcp 3>"$work/guarded" >/dev/null 2>&1 &
guarded_pid=$!
on_exit "kill $guarded_pid 2>/dev/null"
wait_for 100 test -s "$work/guarded"
XAUTHORITY="$work/no-cookie" DISPLAY=":$(head -1 "$work/guarded")" "$prog" /s >"$work/refused.out" 2>&1
check "a refusing X server is named as refusing" grep -q "the X server :[0-9]* refused the connection" "$work/refused.out"

# Audio that cannot start: a driver SDL does not have, and the disk writer into a folder that
# does not exist. With a fixed seed the scene asks for its first sound within a few seconds,
# which the dummy driver plays and traces; the failing drivers play nothing, and the scene goes
# on as before until a key closes it.
start_xvfb
for audio in dummy nosuchdriver disk; do
  export SDL_AUDIODRIVER=$audio SDL_DISKAUDIOFILE="$work/missing/folder/audio.raw"
  check "$audio: the saver starts" start "audio-$audio" /s --seed 1
  sleep 12
  check "$audio: still running" running
  if [ "$audio" = dummy ]; then
    check "dummy: a sound is played" traced sound
  else
    check "$audio: nothing is played" test "$(grep -c '"event":"sound"' "$trace")" = 0
  fi
  xdotool key space
  check "$audio: a key closes it with 0" finish
  check "$audio: no sanitizer report" no_sanitizer_report "$out"
done
export SDL_AUDIODRIVER=dummy
unset SDL_DISKAUDIOFILE

# The X server goes away while the scene runs.
check "the saver starts for the server's end" start server-gone /s
sleep 0.5
stop_xvfb
finish
check "the saver ends after the server" test "$code" != killed
check "with a failure code, not a signal" test "$code" != killed -a "$code" != 0 -a "$code" -lt 128 2>/dev/null
check "it says the connection broke, as the program" grep -q "^marbeck: the connection to the X display :[0-9]* was lost$" "$out"
check "no sanitizer report after the server's end" no_sanitizer_report "$out"

closing
