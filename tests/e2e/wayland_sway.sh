#!/usr/bin/env bash
# The saver as a native Wayland client of a headless sway (pixman renderer, no X server at all):
# /s covers the output and shows the sea, a key or a pointer move closes it, the password
# protection set through /c asks inside the full-screen saver, --root says in one line why it
# cannot work, and the idle watcher starts the saver after the idle time the compositor tells.
# With two outputs of different sizes each shows a scene of its own, and keys of new keymaps
# end it without a crash.
# sway refuses to run as root: it and every client run as nobody then.
source "$(dirname "$0")/e2e_helpers.bash"

needs sway grim swaymsg wtype /usr/lib/wlroots/idle-inhibit

opening
chmod 755 "$work"  # the unprivileged user reads the copies of the programs in it
source "$here/wayland_helpers.bash"
on_exit stop_sway

if ! start_sway "$build"; then
  check "sway starts" false
  closing
fi
check "sway runs without an X server" test -z "$(as_user printenv DISPLAY)"

# The saver as nobody, one at a time: $pid (for the shared running, alive and finish), its
# trace in $work/out/NAME.trace.
start_saver() {  # start_saver NAME ARGS...
  local name=$1
  shift
  trace="$work/out/$name.trace"
  spawn_user "$work/bin/marbeck" "$@" --trace "$trace" >"$work/out/$name.log" 2>&1 &
  pid=$!
}
started() { wait_for 100 grep -qs scene-start "$trace"; }
# Full screen, the saver's window is under the pointer once the compositor has shown it, and
# has the keyboard: the first report of the pointer anchors the saver's mouse threshold.
shown() { started && wait_for 100 grep -qs '"anchor"' "$trace"; }
clean() { ! grep -q 'Sanitizer\|runtime error' "$work"/out/*.log; }
shot() { as_user grim "$work/out/$1.png" && cp "$work/out/$1.png" "$build/wayland_$1.png"; }

# The scene over the whole output.
start_saver keyed /s
check "/s starts on Wayland" shown
check "the scene is the output's size" grep -q '"scene-start","width":1280,"height":720' "$trace"
tree() { as_user swaymsg -t get_tree; }
# A window of fixed size floats in sway, at its own size (with sway's border of 2 pixels).
floating_width() {
  tree | tr -d ' \n' | grep -o '"type":"floating_con".\{0,300\}' | grep -o '"rect":{"x":[0-9]*,"y":[0-9]*,"width":[0-9]*' |
    head -1 | grep -o '[0-9]*$'
}
fits() {
  local width
  width=$(floating_width)
  [ "${width:-0}" -gt 300 ] && [ "$width" -lt 600 ]
}
native_full_screen() { tree | grep -A3 '"app_id": "marbeck"' | grep -q '"shell": "xdg_shell"' && tree | grep -q '"fullscreen_mode": 1'; }
check "its window is sway's own client, full screen" wait_for 50 native_full_screen
sleep 1.5
shot saver
read -r colour share <<<"$(dominant "$work/out/saver.png")"
check "the compositor shows the sea" test "$colour" = "#33FFCC" -a "$share" -ge 40
input key a
check "a key closes the saver with 0" finish 0
check "the close is the saver's own" grep -q '"close"' "$trace"

start_saver moved /s
check "/s starts again, anchored at the first report of the pointer" shown
as_user swaymsg seat - cursor move 2 1 >/dev/null
check "a move of 3 pixels keeps it running" alive
as_user swaymsg seat - cursor move 10 10 >/dev/null
check "a larger move closes it with 0" finish 0
start_saver clicked /s
check "/s starts for a click" shown
input click
check "a button closes it with 0" finish 0

# The scene in an ordinary window, floating at its own size; Escape closes it.
start_saver windowed --window
check "--window starts" started
sized() {
  local width
  width=$(grep -o '"scene-start","width":[0-9]*' "$trace" | grep -o '[0-9]*$')
  [ "$(floating_width)" = $((width + 4)) ]
}
check "in a floating window of its size" wait_for 50 sized
input key Escape
check "Escape closes it with 0" finish 0

# The configuration dialog sets a password; the protected saver asks for it inside the scene.
ini="$work/config/control.ini"
start_saver configure /c
dialog_open() { tree | grep -q '"name": "Grondel.s Marbeck"'; }
check "/c opens the dialog" wait_for 100 dialog_open
sleep 1
shot configure
check "the dialog's window floats and fits the dialog" fits
# "P" names "Speed Scale" first and "Password Protected" next; "S" then presses "Set Password...".
input down Alt_L
input key p p s
input up Alt_L
sleep 0.5
input type kelp
input key Tab
input type KELP
input key Return
sleep 0.3
input key Return
check "OK after the password exits with 1" finish 1
check "protection is saved on" grep -qs "PWProtected=1" "$ini"
start_saver protected /s
check "the protected saver starts" shown
sleep 0.5
input key space
sleep 1
shot get_password
check "input asks for the password" alive
input type reef
input key Return
sleep 0.5
input key Return
check "a wrong password keeps the saver running" alive
input key space
sleep 0.5
input type Kelp
input key Return
check "the right password closes the saver with 0" finish 0

root_refused() {
  as_user "$work/bin/marbeck" --root >"$work/out/root.log" 2>&1
  [ $? -eq 2 ] && [ "$(wc -l <"$work/out/root.log")" -eq 1 ] && grep -q Wayland "$work/out/root.log"
}
check "--root says in one line that Wayland has no daemon's window" root_refused

# The watcher: sway 1.7 offers the KDE idle protocol. A window that inhibits idling (as a
# video player's does; wlroots' example client) keeps the saver away while it is shown.
rm -f "$ini"
inhibitor=/usr/lib/wlroots/idle-inhibit
spawn_user "$inhibitor" >"$work/out/inhibitor.log" 2>&1 &
inhibitor_pid=$!
inhibiting() { tree | grep -q '"inhibit_idle": true'; }
check "a window inhibits idling" wait_for 50 inhibiting
spawn_user "$work/bin/marbeck" --idle-after 2s >"$work/out/watcher.log" 2>&1 &
watcher=$!
child() { pgrep -P "$watcher" >/dev/null; }
check "the watcher waits" wait_for 50 grep -qs "KDE idle protocol), after 2 s" "$work/out/watcher.log"
second_watcher() { as_user "$work/bin/marbeck" --idle >"$work/out/second.log" 2>&1 && grep -q "already runs" "$work/out/second.log"; }
check "a second watcher exits 0 with a line" second_watcher
away_for() {  # away_for SECONDS: no saver starts meanwhile
  for _ in $(seq "$(($1 * 10))"); do
    child && return 1
    sleep 0.1
  done
}
check "the inhibitor keeps the saver away" away_for 5
kill "$inhibitor_pid"
wait "$inhibitor_pid" 2>/dev/null
check "idle time then starts the saver" wait_for 60 child
sleep 1.5
shot idle
read -r colour share <<<"$(dominant "$work/out/idle.png")"
check "the idle start shows the sea" test "$colour" = "#33FFCC" -a "$share" -ge 40
input key a
no_child() { ! child; }
check "a key closes it" wait_for 50 no_child
check "the watcher goes on and starts it again" wait_for 60 child
child_pid=$(pgrep -P "$watcher")
kill -TERM "$watcher"
check "SIGTERM ends the watcher" wait_for 50 bash -c "! kill -0 $watcher 2>/dev/null"
check "and the saver it ran" bash -c "! kill -0 ${child_pid:-0} 2>/dev/null"

# Two outputs of different sizes side by side: each shows a scene of its own size, the sea in
# its middle and the floor along its own bottom edge.
stop_sway
sway_extra='output HEADLESS-1 pos 0 0
output HEADLESS-2 mode 1280x720 pos 1920 0'
check "sway starts with two outputs" start_sway "$build" 2 1920x1080
unset sway_extra
start_saver two /s
check "/s starts on two outputs" shown
check "a scene on the first output" grep -q '"scene-start","width":1920,"height":1080,"monitor":0' "$trace"
check "and one on the second" grep -q '"scene-start","width":1280,"height":720,"monitor":1' "$trace"
sea_and_floor() {  # sea_and_floor OUTPUT WIDTH HEIGHT
  local file="$work/out/output_$1.png" colour share
  as_user grim -o "$1" "$file" || return 1
  read -r colour share <<<"$(dominant "$file" "$(($2 / 2))x$(($3 / 2))+$(($2 / 4))+$(($3 / 4))")"
  [ "$colour" = "#33FFCC" ] && [ "$share" -ge 40 ] || return 1
  read -r colour share <<<"$(dominant "$file" "$2x$(($3 / 20))+0+$(($3 - $3 / 20))")"
  [ "$colour" != "#33FFCC" ]
}
# Each output's surface shows once the compositor has configured it.
check "the first output shows the sea over its floor" wait_for 50 sea_and_floor HEADLESS-1 1920 1080
check "the second output shows the sea over a floor of its own" wait_for 50 sea_and_floor HEADLESS-2 1280 720
cp "$work"/out/output_HEADLESS-*.png "$build/" 2>/dev/null
# Each key of a one-shot typing tool comes from a keyboard of its own, with a new keymap.
for round in 1 2 3; do
  if [ "$round" -gt 1 ]; then
    start_saver "two_$round" /s
    check "/s starts again on two outputs (round $round)" shown
  fi
  sleep 0.5
  as_user wtype a
  check "a new keymap's key closes both outputs' scenes with 0 (round $round)" finish 0
done
check "no sanitizer report" clean

closing
