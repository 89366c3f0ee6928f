#!/usr/bin/env bash
# A protected full-screen saver under five window managers and none, each on an X server of
# its own, against what a window manager and the session's other programs can do to it: show
# the desktop, switch to another workspace, activate and raise another window, resize, move
# and unmap the saver's window, and grab the keyboard and the pointer. The screen shows only the sea after
# each, the keys typed reach only the saver, and its password closes it with 0. A grab that
# another client holds when the saver starts is taken once it is let go.
source "$(dirname "$0")/e2e_helpers.bash"
opening
intruder="$build/tests/e2e/e2e_window_intruder"
ulimit -c 0
on_exit 'running && kill -KILL "$pid"'
on_exit 'stop_server'

# The password is "kelp".
printf '[ScreenSaver]\r\nPassword=%s\r\n\r\n[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n' \
  '$argon2id$v=19$m=65536,t=2,p=1$hN9Ggy5CjrADiN+fVPaYAw$bd3hFWzW871Q6I+XyDTlLGqdtlkfSS9f/+7sbO60/eA' \
  >"$MARBECK_CONFIG_DIR/control.ini"

desktop='#FF00FF'  # the root window: magenta
other='#00FF00'    # the other program's window: green
sea='#33FFCC'

server=""
helpers=()
start_server() {  # an X server on a free display, the desktop magenta
  exec 5>"$work/display"
  Xvfb -displayfd 5 -screen 0 800x600x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  server=$!
  wait_for 50 test -s "$work/display" || return 1
  export DISPLAY=":$(cat "$work/display")"
  exec 5>&-
  xsetroot -solid "$desktop"
}
stop_server() {  # fluxbox holds SIGTERM back: the helpers are killed
  local p
  for p in "${helpers[@]}"; do kill -KILL "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  [ -z "$server" ] || { kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; }
  helpers=()
  server=""
  : >"$work/display"
}
background() {  # background COMMAND...: runs until the server stops
  "$@" >>"$work/helpers.log" 2>&1 &
  helpers+=($!)
}
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {  # start_wm NAME: the window manager (none for "bare"), with two workspaces or more, and a green xterm
  if [ "$1" != bare ]; then
    background "$1"
    wait_for 100 managed || return 1
    [ "$(wmctrl -d | wc -l)" -ge 2 ] || wmctrl -n 4
  fi
  background xterm -bg "$other" -geometry 120x40+20+20
  wait_for 50 xdotool search --class xterm >/dev/null 2>&1 && sleep 0.5
}

shot() { import -window root "$work/shot.png" 2>/dev/null; }
share_of() {  # share_of COLOUR: percent of the screen in that colour
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v c="$1" -v total=$((800 * 600)) 'toupper($0) ~ c { n += $1 } END { printf "%d\n", n * 100 / total }'
}
only_saver() {  # the sea covers the screen; neither the desktop nor the other window shows
  shot && [ "$(share_of "$desktop")" -eq 0 ] && [ "$(share_of "$other")" -eq 0 ] && [ "$(share_of "$sea")" -ge 40 ]
}
after() {  # after LABEL COMMAND...: the attack, then whether only the saver shows
  local label=$1
  shift
  "$@" >>"$work/attacks.log" 2>&1
  sleep 0.4
  # On a loaded machine the screen may take longer to be taken back; what counts is that it is.
  check "$wm: $label leaves only the saver on screen" wait_for 20 only_saver
  [ "$failed" -eq 0 ] || cp "$work/shot.png" "$build/lock_x11_wms_${wm}_${label// /_}.png"
}
saver_window() { xdotool search --pid "$pid" 2>/dev/null | tail -1; }
dialog_shown() { shot && [ "$(share_of '#C0C0C0')" -ge 1 ]; }
got_nothing() {  # the other client got neither grab nor any key
  ! grep -qE 'grabbed|^key' "$work/grab.out"
}

round() {  # round WINDOW_MANAGER
  wm=$1
  check "$wm: an X server starts" start_server
  check "$wm: the desktop is ready" start_wm "$wm"
  xdotool mousemove 400 300
  check "$wm: the saver starts" start "$wm" /s --seed 5
  sleep 0.5
  check "$wm: it covers the screen" only_saver
  "$intruder" grab 30 >"$work/grab.out" 2>&1 &
  local grabber=$!
  wait_for 50 grep -q ready "$work/grab.out"
  local window xterm
  window=$(saver_window)
  xterm=$(xdotool search --class xterm | tail -1)
  after "show desktop" wmctrl -k on
  after "workspace switch" xdotool set_desktop 1
  after "another workspace" wmctrl -s 2
  after "activating another window" xdotool windowactivate "$xterm"
  after "raising another window" xdotool windowraise "$xterm"
  after "a resize" xdotool windowsize "$window" 200 200
  after "a move" xdotool windowmove "$window" 300 300
  after "an unmap" xdotool windowunmap "$window"
  # Another client gives the xterm the focus before each key: the keys still reach the saver.
  xdotool windowfocus "$xterm"
  xdotool key space
  check "$wm: a key asks for the password" wait_for 30 dialog_shown
  xdotool windowfocus "$xterm"
  xdotool type --delay 60 kelp
  xdotool windowfocus "$xterm"
  # Once the saver has gone, the other client would get its grabs.
  check "$wm: the other client got no grab and no key" got_nothing
  kill "$grabber" 2>/dev/null
  wait "$grabber" 2>/dev/null
  xdotool key Return
  check "$wm: the password closes the saver with 0" finish 0
  check "$wm: nothing reported" no_sanitizer_report "$out"
  check "$wm: no line on the error output" test ! -s "$out"
  stop_server
}

for wm in bare openbox xfwm4 metacity icewm fluxbox; do round "$wm"; done

# Another client holds the keyboard and the pointer when the saver starts: it takes them once
# they are let go, saying so in one line meanwhile.
wm=held
check "$wm: an X server starts" start_server
check "$wm: the desktop is ready" start_wm openbox
"$intruder" grab 3 >"$work/held.out" 2>&1 &
holder=$!
wait_for 50 grep -q "pointer grabbed" "$work/held.out"
check "$wm: the saver starts" start "$wm" /s --seed 5
wait "$holder"
sleep 0.3
xdotool key space
check "$wm: once they are let go, a key asks the saver for the password" wait_for 30 dialog_shown
xdotool type --delay 60 kelp
xdotool key Return
check "$wm: the password closes it with 0" finish 0
check "$wm: saying meanwhile in one line that another client held the input" \
  test "$(grep -c 'another X client holds the' "$out")" = 1
stop_server

closing
