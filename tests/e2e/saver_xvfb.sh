#!/usr/bin/env bash
# Saver mode on a real X server through SDL: the scene fills the screen and moves; a mouse move
# of 3 pixels from the anchor keeps it, one of 4 closes it; a key and a button close it; a
# second saver refuses at once; the windowed scene closes on Escape only; no display is a clear
# failure; a headless run leaves its picture.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"

# Where the saver took its mouse anchor (the first mouse message after it showed): once it is
# taken, the window is on the screen under the pointer and input reaches it.
anchor() {
  for _ in $(seq 300); do
    line=$(grep '"event":"anchor"' "$trace" | head -1)
    if [ -n "$line" ]; then
      ax=$(echo "$line" | grep -o '"x":-\?[0-9]*' | cut -d: -f2)
      ay=$(echo "$line" | grep -o '"y":-\?[0-9]*' | cut -d: -f2)
      return 0
    fi
    sleep 0.05
  done
  return 1
}

xdotool mousemove 400 300
sleep 0.2

# The scene fills the screen, in the sea colour, and moves.
check "saver starts" start full /s
sleep 1
import -window root "$work/first.png"
sleep 1
import -window root "$work/second.png"
cp "$work/second.png" "$build/saver_screen.png"
read -r colour share <<<"$(dominant "$work/first.png")"
check "the sea colour dominates the screen" test "$colour" = "#33FFCC" -a "$share" -ge 40
check "the scene moves" test "$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1)" -gt 500

# The anchor, then moves measured from it: 2 right and 1 down keeps, 2 and 2 closes.
check "an anchor is taken" anchor
xdotool mousemove $((ax + 2)) $((ay + 1))
check "a move of 3 keeps the saver" alive
xdotool mousemove $((ax + 2)) $((ay + 2))
check "a move of 4 closes it with 0" finish
check "the close is traced once" test "$(grep -c '"event":"close"' "$trace")" = 1

check "saver starts again" start key /s
check "it shows for a key" anchor
xdotool key space
check "a key closes it with 0" finish

check "saver starts for a click" start click /s
check "it shows for a click" anchor
xdotool click 1
check "a button closes it with 0" finish

# A second saver while one runs refuses at once with a line and 75, and leaves the first
# running.
check "first saver starts" start first /s
check "the first saver shows" anchor
begin=$(date +%s%N)
"$prog" /s >"$work/second.out" 2>"$work/second.err"
code=$?
elapsed=$((($(date +%s%N) - begin) / 1000000))
check "the second saver exits with 75" test "$code" = 75
check "and says why in one line" bash -c "[ \$(wc -l <'$work/second.err') -eq 1 ] && grep -q 'already runs' '$work/second.err'"
check "the second saver ends at once" test "$elapsed" -lt 3000
check "the first saver still runs" alive
xdotool key Escape
check "the first saver closes" finish

# The windowed scene: no input watch, Escape closes.
check "windowed scene starts" start window --window --size 640x480
xdotool mousemove 10 10
sleep 0.3
xdotool mousemove 300 300
check "a mouse move does not close the window" alive
xdotool key Escape
check "Escape closes the window with 0" finish

# No display: one clear line and a failure code.
env -u DISPLAY "$prog" /s >"$work/nodisplay.out" 2>&1
code=$?
check "no display fails" test "$code" -ne 0
check "no display says so" grep -q "no display available" "$work/nodisplay.out"

# Headless is for the saver: a dialog there could never be answered.
"$prog" /c --headless >"$work/headless-config.out" 2>&1
check "a headless configuration dialog is refused" test $? = 2
check "and says why" grep -q "needs a display" "$work/headless-config.out"
# So are the scene's own options, without /s as with /c: nothing would use them.
for args in "--seconds 4" "/c --screenshot $work/unused.png" "/c --seed 7"; do
  # shellcheck disable=SC2086
  "$prog" $args >"$work/scene-only.out" 2>&1
  check "$args without the scene is refused" test $? = 2
  check "$args: in one line" grep -qx "marbeck: .* are for the scene (/s)" "$work/scene-only.out"
done

# Headless: the scene ends by itself and leaves its picture.
"$prog" /s --headless --seconds 5 --screenshot "$work/headless.png" >"$work/headless.out" 2>&1
check "headless run exits with 0" test $? = 0
read -r colour share <<<"$(dominant "$work/headless.png")"
check "headless picture shows the sea" test "$colour" = "#33FFCC" -a "$share" -ge 40

closing
