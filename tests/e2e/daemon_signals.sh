#!/usr/bin/env bash
# The ending signals on a saver of its own (a session ending, a daemon that runs it full
# screen): SIGTERM, SIGINT and SIGHUP take the scene down and end it with 0; a protected saver
# they end was not unlocked, and says so with 128 + the signal's number, with its password
# dialog up or not.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"

ended_cleanly() {  # the saver exits by itself with 0, its scene taken down, nothing reported
  finish && grep -q scene-end "$trace" && no_sanitizer_report "$out"
}

xdotool mousemove 500 400
for signal in TERM INT HUP; do
  check "the saver starts for SIG$signal" start "$signal" /s
  kill -"$signal" "$pid"
  check "SIG$signal ends it cleanly" ended_cleanly
done

printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n' >"$MARBECK_CONFIG_DIR/control.ini"
dialog_up() {  # the get-password dialog's grey face in the middle of the screen
  import -window root "$work/dialog.png"
  read -r colour _ <<<"$(dominant "$work/dialog.png" 200x100+412+330)"
  [ "$colour" = "#C0C0C0" ]
}
for signal in HUP INT TERM; do
  code=$((128 + $(kill -l "$signal")))
  for dialog in without with; do
    check "a protected saver starts for SIG$signal $dialog the dialog" start "protected-$signal-$dialog" /s
    if [ "$dialog" = with ]; then
      sleep 0.5
      xdotool key space
      check "a key asks for the password" wait_for 30 dialog_up
    fi
    kill -"$signal" "$pid"
    check "SIG$signal ends it $dialog the dialog up, with $code" finish "$code"
    check "its scene taken down" grep -q scene-end "$trace"
  done
done

closing
