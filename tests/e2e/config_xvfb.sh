#!/usr/bin/env bash
# Configuration mode on a real X server through SDL, by keyboard as a user would: "/c" opens
# the dialog, a changed count is saved with OK and Cancel saves nothing; a password set through
# "Set Password..." then protects the saver: a wrong one keeps it running, the right one closes
# it, and after three wrong ones in a row only once the dialog has waited. Screenshots stay
# in the build tree as config_xvfb_*.png.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"
ini="$MARBECK_CONFIG_DIR/control.ini"

# The dialog has no scene to trace: the program is up once its window is on the display and
# drawn.
window_up() { xdotool search --name "Grondel's Marbeck" >/dev/null 2>&1 || ended; }
open() {  # open NAME ARGS...
  launch "$@"
  wait_for 150 window_up && sleep 0.8 && running
}
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.3; }
shot() { import -window root "$build/config_xvfb_$1.png"; }
saved() { grep -q -x "$1" "$ini"; }

# Cancel writes nothing, whatever was typed; any other command line opens the dialog too.
check "the dialog opens without a switch" open cancel
type_text 9
key Escape
check "Cancel exits with 1" finish 1
check "Cancel writes nothing" test ! -e "$ini"

# The blowfish count has the focus with its text selected: typing replaces it.
check "/c opens the dialog" open count /c
shot configure
# In a window of its own that fits the dialog, not over the whole screen.
read -r width height < <(xdotool search --name "Grondel's Marbeck" getwindowgeometry --shell %@ |
  awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }')
check "the dialog's window fits the dialog" test "$width" -lt 600 -a "$height" -lt 600 -a "$width" -gt 300
type_text 7
key Return
check "OK exits with 1" finish 1
check "the new count is saved" saved "Blowfish=7"
check "every other key is saved" saved "Sea Color=51,255,204"

# "P" names "Speed Scale" first and "Password Protected" next; "S" then presses
# "Set Password...", which follows it.
check "/c opens the dialog again" open password /c
key alt+p alt+p alt+s
shot change_password
type_text kelp
key Tab
type_text KELP
key Return
key Return
check "OK after the password exits with 1" finish 1
check "protection is saved on" saved "PWProtected=1"
check "the password is stored as a hash only" grep -q '^Password=\$argon2id\$' "$ini"
check "the password itself is nowhere in the file" bash -c "! grep -qi kelp '$ini'"

# SIGTERM ends the program whichever dialog is open, as it ends the session's other programs.
for opened in "alt+a" "alt+p alt+p alt+s"; do
  check "/c opens for SIGTERM under $opened" open "term-${opened// /-}" /c
  key $opened
  kill -TERM "$pid"
  check "SIGTERM ends it under $opened" finish 143
done

check "the protected saver starts" open saver /s
key space
shot get_password
type_text reef
key Return
shot invalid_password
key Return
check "a wrong password keeps the saver running" alive
# The third wrong one in a row: the next dialog takes nothing for 2 s, then the right one.
for _ in 2 3; do
  key space
  type_text reef
  key Return
  key Return
done
key space
shot password_wait
type_text Kelp
key Return
check "while the dialog waits the right password does not close the saver" alive
sleep 2
type_text Kelp
key Return
check "the right password closes the saver with 0" finish 0
check "the password is never written out" bash -c "! grep -qi -e kelp -e reef '$work'/*.out"

closing
