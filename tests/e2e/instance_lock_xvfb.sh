#!/usr/bin/env bash
# One saver per display server, failing closed: while the configuration dialog holds the
# display, a protected saver refuses to start with one line and a non-zero status, whatever
# the display's spelling; so does one whose lock cannot be made. The idle watcher hears of the
# refusal, says so once, and tries again at the next idle time.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"
unset WAYLAND_DISPLAY
printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n' >"$MARBECK_CONFIG_DIR/control.ini"
watcher=""
on_exit '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null'

dialog_up() { xdotool search --name "Grondel's Marbeck" >/dev/null 2>&1; }
refused() {  # refused DISPLAY: the saver ends at once with 75 and one line, nothing shown
  local status
  DISPLAY=$1 timeout 10 "$saver" /s >"$work/refused.out" 2>"$work/refused.err"
  status=$?
  [ "$status" -eq 75 ] && [ "$(wc -l <"$work/refused.err")" -eq 1 ] &&
    grep -q "already runs on this display" "$work/refused.err" && [ ! -s "$work/refused.out" ]
}

launch dialog /c
check "the configuration dialog opens" wait_for 150 dialog_up
number=${DISPLAY#:}
number=${number%%.*}
for spelling in ":$number" ":$number.0" "unix:$number" "unix:$number.0"; do
  check "a protected saver on $spelling refuses with one line and 75" refused "$spelling"
done

# The idle watcher: the saver it starts finds the display taken, and again at the next idle
# time; the watcher says so once. With the dialog gone, the next idle time brings the saver.
said() { grep -c "tried again at the next idle time" "$work/watcher.log"; }
xset s 2 0
"$saver" --idle >"$work/watcher.log" 2>&1 &
watcher=$!
check "the watcher waits" wait_for 50 grep -qs "waiting for idle time" "$work/watcher.log"
check "the first idle time finds the display taken" wait_for 80 bash -c "[ \"\$(grep -c 'already runs' '$work/watcher.log')\" -ge 1 ]"
check "the watcher says so" wait_for 20 bash -c "[ \"\$(grep -c 'tried again' '$work/watcher.log')\" -eq 1 ]"
xdotool mousemove 10 10 mousemove 20 20
check "the next idle time tries again" wait_for 80 bash -c "[ \"\$(grep -c 'already runs' '$work/watcher.log')\" -ge 2 ]"
sleep 0.5
check "and the watcher does not say it twice" test "$(said)" -eq 1
kill -TERM "$pid"
finish 143
xdotool mousemove 30 30 mousemove 40 40
check "with the display free the next idle time starts the saver" wait_for 80 bash -c "[ -n \"\$(pgrep -P $watcher)\" ]"
kill -TERM "$watcher"
wait "$watcher"
watcher=""

# A lock file that cannot be opened (its folder is a file) is no lock: the saver refuses.
mv "$XDG_RUNTIME_DIR" "$work/run.saved"
touch "$XDG_RUNTIME_DIR"
DISPLAY=":$number" timeout 10 "$saver" /s 2>"$work/unopened.err"
check "a lock that cannot be opened ends the saver with 1" test $? -eq 1
check "and one line that names it" bash -c "[ \$(wc -l <'$work/unopened.err') -eq 1 ] && grep -q 'cannot open the instance lock' '$work/unopened.err'"
rm "$XDG_RUNTIME_DIR"
mv "$work/run.saved" "$XDG_RUNTIME_DIR"
check "no sanitizer report" no_sanitizer_report "$work/watcher.log"

closing
