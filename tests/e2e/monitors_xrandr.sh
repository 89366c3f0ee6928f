#!/usr/bin/env bash
# Two monitors side by side on one X screen: the full-screen saver shows a scene of each
# monitor's own size on each, so neither shows the desktop and a smaller monitor shows its own
# sea floor; the screen-saver daemon runs one saver in its window on each monitor, and both
# end with it.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-ac -screen 0 1600x600x24"
chmod 755 "$work"  # the daemon's user reads the saver there

both_show_the_sea() {  # both_show_the_sea PICTURE
  local colour share half
  for half in 800x600+0+0 800x600+800+0; do
    read -r colour share <<<"$(dominant "$1" "$half")"
    [ "$colour" = "#33FFCC" ] && [ "$share" -ge 40 ] || return 1
  done
}

# A helper lays the monitors out (as xrandr --setmonitor does) and stays while they are used.
"$build/tests/e2e/e2e_split_monitors" >"$work/split.out" 2>&1 &
split_pid=$!
on_exit "kill $split_pid 2>/dev/null"
check "the screen is laid out as two monitors" wait_for 50 grep -q ready "$work/split.out"
check "the server lists both" test "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" = 2
xdotool mousemove 400 300
check "the saver starts" start full /s
# The second monitor's scene starts just after the first's.
check "each monitor has a scene of its size" wait_for 50 \
  bash -c "grep -q '\"scene-start\",\"width\":800,\"height\":600,\"monitor\":0' '$trace' &&
           grep -q '\"scene-start\",\"width\":800,\"height\":600,\"monitor\":1' '$trace'"
full_sea() { import -window root "$work/full.png" && both_show_the_sea "$work/full.png"; }
check "both monitors show the sea" wait_for 20 full_sea
cp "$work/full.png" "$build/monitors_screen.png"
xdotool key space
check "a key closes it with 0" finish
check "both scenes end" test "$(grep -c '"scene-end"' "$trace")" = 2

# Monitors of different sizes: a wide one on the left, a smaller one at the top right. Each
# scene's sea floor lies along its own monitor's bottom edge.
kill "$split_pid"
wait "$split_pid" 2>/dev/null
"$build/tests/e2e/e2e_split_monitors" 1000 400 >"$work/split.out" 2>&1 &
split_pid=$!
check "the screen is laid out as two monitors of different sizes" wait_for 50 grep -q ready "$work/split.out"
check "the saver starts over both" start unequal /s
check "the smaller monitor's scene is its size" wait_for 50 grep -q '"width":600,"height":400,"monitor":1' "$trace"
sea_at() { [[ "$(dominant "$1" "$2")" == "#33FFCC "* ]]; }  # sea_at PICTURE GEOMETRY
floors_shown() {
  import -window root "$work/unequal.png" || return 1
  sea_at "$work/unequal.png" 1000x300+0+100 && sea_at "$work/unequal.png" 600x200+1000+100 &&
    ! sea_at "$work/unequal.png" 1000x8+0+592 && ! sea_at "$work/unequal.png" 600x8+1000+392
}
check "each monitor shows the sea with its floor at its bottom" wait_for 20 floors_shown
cp "$work/unequal.png" "$build/monitors_unequal.png"
xdotool key space
check "a key closes both with 0" finish

# Under the daemon: a window per monitor, a saver in each.
marker="--seed $$"
savers() { pgrep -c -f -- "marbeck --root $marker\$"; }
two_savers() { test "$(savers)" = 2; }
no_saver() { test "$(savers)" = 0; }
mkdir -p "$work/bin"
cp "$prog" "$work/bin/marbeck"
check "the daemon starts" start_daemon "marbeck --root $marker" "$work/bin"
daemon xscreensaver-command -activate >/dev/null 2>&1
check "activation starts one saver per monitor" wait_for 100 two_savers
# The daemon's windows come up black; on a loaded machine the savers take a while to paint.
sea_under_daemon() { import -window root "$work/daemon.png" && both_show_the_sea "$work/daemon.png"; }
check "both monitors show the sea under the daemon" wait_for 20 sea_under_daemon
daemon xscreensaver-command -deactivate >/dev/null 2>&1
check "deactivation ends both" wait_for 50 no_saver
check "no sanitizer report" no_sanitizer_report "$work/daemon.log"

closing
