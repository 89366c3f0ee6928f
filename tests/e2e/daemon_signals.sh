#!/usr/bin/env bash
# The ending signals on a saver of its own (a session ending, a daemon that runs it full
# screen): SIGTERM, SIGINT and SIGHUP take the scene down and end it with 0, also while the
# password dialog of a protected saver is up.
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
prog="$build/shell/marbeck"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../../tools/lsan.supp:print_suppressions=0}"
export SDL_AUDIODRIVER=dummy

source "$here/e2e_helpers.bash"
under_xvfb "-screen 0 1024x768x24" "$0" "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
private_folders

start() {  # start NAME: a full-screen saver; true once its scene runs
  trace="$work/$1.trace"
  out="$work/$1.out"
  "$prog" /s --trace "$trace" >"$out" 2>&1 &
  pid=$!
  wait_for 100 grep -qs scene-start "$trace"
}
ended_cleanly() {  # the saver exits by itself with 0, its scene taken down, nothing reported
  wait_for 50 bash -c "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid"
  wait "$pid" && grep -q scene-end "$trace" && ! grep -q "Sanitizer\|runtime error" "$out"
}

xdotool mousemove 500 400
for signal in TERM INT HUP; do
  check "the saver starts for SIG$signal" start "$signal"
  kill -"$signal" "$pid"
  check "SIG$signal ends it cleanly" ended_cleanly
done

printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n' >"$MARBECK_CONFIG_DIR/control.ini"
dialog_up() {  # the get-password dialog's grey face in the middle of the screen
  import -window root "$work/dialog.png"
  read -r colour _ <<<"$(dominant "$work/dialog.png" 200x100+412+330)"
  [ "$colour" = "#C0C0C0" ]
}
check "a protected saver starts" start protected
sleep 0.5
xdotool key space
check "a key asks for the password" wait_for 30 dialog_up
kill -TERM "$pid"
check "SIGTERM ends it cleanly with the dialog up" ended_cleanly

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
