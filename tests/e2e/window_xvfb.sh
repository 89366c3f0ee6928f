#!/usr/bin/env bash
# The window system on a real X server: a full-screen window that moves a bitmap on a timer,
# shown through SDL on Xvfb, closed by a key from xdotool, and the same picture headless;
# an ordinary window; drawing into a window another program owns; no display at all.
source "$(dirname "$0")/e2e_helpers.bash"
prog="$build/tests/e2e/e2e_moving_bitmap"
opening "-screen 0 1024x768x24"

# The program reports its final frame, which then takes a moment to reach the X server:
# screenshots of the screen into FILE until its pixel at X Y has COLOUR, for 10 seconds at most.
settled() { wait_for 100 shows "$@"; }  # settled FILE X Y COLOUR
shows() { import -window root "$1" && test "$(pixel "$1" "$2" "$3")" = "$4"; }

# Full screen: the bitmap has moved to its last place over the background.
check "full screen starts" start full
settled "$work/full.png" 425 205 "#FF0000"
check "background" test "$(pixel "$work/full.png" 10 10)" = "#000080"
check "bitmap frame at its last place" test "$(pixel "$work/full.png" 425 205)" = "#FF0000"
check "bitmap centre" test "$(pixel "$work/full.png" 452 224)" = "#FFFF00"
check "first place cleared" test "$(pixel "$work/full.png" 110 210)" = "#000080"
xdotool key Escape
check "a key closes it" finish

# The same program headless draws the identical picture.
"$prog" --headless --size 1024x768 --screenshot "$work/headless.png" >"$work/headless.out" 2>&1
check "headless run" grep -q ready "$work/headless.out"
check "headless picture identical" test "$(compare -metric AE "$work/full.png" "$work/headless.png" null: 2>&1)" = "0"

# An ordinary window of its own size, centred on the screen.
check "window starts" start window --window --size 320x240
settled "$work/window.png" 512 384 "#000080"
check "window shows its background" test "$(pixel "$work/window.png" 512 384)" = "#000080"
check "outside the window" test "$(pixel "$work/window.png" 10 10)" != "#000080"
xdotool mousemove 512 384 key space
check "window closes on a key" finish

# A window that another program owns: drawn into, resized with it, and its destruction ends
# the program cleanly.
xev -geometry 300x200+0+0 >"$work/xev.out" 2>&1 &
xevpid=$!
for _ in $(seq 100); do grep -q "Outer window is" "$work/xev.out" && break; sleep 0.05; done
xid=$(grep -o 'Outer window is 0x[0-9a-f]*' "$work/xev.out" | grep -o '0x[0-9a-f]*')
check "foreign window starts" start foreign --window-id "$xid"
settled "$work/foreign.png" 150 100 "#000080"
check "foreign window drawn" test "$(pixel "$work/foreign.png" 150 100)" = "#000080"
xdotool windowsize "$xid" 600 400
sleep 0.5
kill "$xevpid"
check "owner's destruction ends it cleanly" finish

# Root mode takes $XSCREENSAVER_WINDOW; SIGTERM, as a screen-saver daemon sends it, ends the
# program: the platform leaves signals to the program, and this one has no handler.
XSCREENSAVER_WINDOW=$(xwininfo -root | grep -o 'Window id: 0x[0-9a-f]*' | grep -o '0x[0-9a-f]*') \
  check "root mode starts" start root --root
settled "$work/root.png" 700 500 "#000080"
check "root window drawn" test "$(pixel "$work/root.png" 700 500)" = "#000080"
kill -TERM "$pid"
check "SIGTERM ends it" finish 143

# No display: a clear message and a failure code, no crash.
env -u DISPLAY "$prog" >"$work/nodisplay.out" 2>&1
code=$?
check "no display fails with code 2" test "$code" = 2
check "no display says so" grep -qi "display" "$work/nodisplay.out"

closing
