#!/usr/bin/env bash
# At home on an X desktop: the scene over the desktop's picture with Clear Screen off, the
# configuration dialog's window exactly the dialog with and without a window manager, no saver
# over a running configuration dialog, and the dialog twice as large at 192 dots per inch.
# Screenshots stay in the build tree as desktop_xvfb_*.png.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 1024x768x24"

window_up() { xdotool search --name "Grondel's Marbeck" >/dev/null 2>&1 || ended; }
open_dialog() {  # open_dialog NAME: the configuration dialog, up and drawn
  launch "$1" /c
  wait_for 150 window_up && sleep 0.8 && running
}
window_id() { xdotool search --name "Grondel's Marbeck" | head -1; }
# The size of the program's window, without the window manager's frame: "W H". (Without a
# window to name, xwininfo and import wait for a click: the time limits end that.)
window_size() { timeout 20 xwininfo -id "$(window_id)" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }
shot() { timeout 20 import -window "$(window_id)" "$build/desktop_xvfb_$1.png"; }
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
close_dialog() { xdotool key Escape; finish 1; }

# The scene over the desktop: with Clear Screen off the backdrop above the sea floor shows
# what the root window showed; with it on, the sea colour. (The commonest colour above the
# floor: a sprite may be anywhere.)
xsetroot -solid red
check "the saver runs over a red desktop" start over /s --no-clear-screen --seconds 2 \
  --screenshot "$build/desktop_xvfb_over.png"
check "it ends after its seconds" finish 0
check "the backdrop shows the desktop" test "$(commonest "$build/desktop_xvfb_over.png" 1024x500+0+0)" = "#FF0000"
check "the saver runs with Clear Screen on" start cleared /s --clear-screen --seconds 2 \
  --screenshot "$build/desktop_xvfb_cleared.png"
check "it ends after its seconds" finish 0
check "the backdrop is the sea colour" test "$(commonest "$build/desktop_xvfb_cleared.png" 1024x500+0+0)" = "#33FFCC"
# The saved setting decides as the option does.
printf '[Screen Saver.Grondels Marbeck]\nClearScreen=0\n' >"$MARBECK_CONFIG_DIR/control.ini"
check "the saver runs with Clear Screen saved off" start saved /s --seconds 2 \
  --screenshot "$build/desktop_xvfb_saved.png"
check "it ends after its seconds" finish 0
check "the backdrop shows the desktop" test "$(commonest "$build/desktop_xvfb_saved.png" 1024x500+0+0)" = "#FF0000"
rm "$MARBECK_CONFIG_DIR/control.ini"
xsetroot -solid black

# Without a window manager the window is the dialog with its own caption: no margin.
check "the dialog opens without a window manager" open_dialog bare
shot bare
read -r bare_w bare_h < <(window_size)
check "the window has the dialog's caption at its top" \
  test "$(pixel "$build/desktop_xvfb_bare.png" 60 10)" = "#000080"
check "no black margin on the right" test "$(pixel "$build/desktop_xvfb_bare.png" $((bare_w - 6)) 40)" = "#C0C0C0"
close_dialog

# No saver over a running configuration dialog.
check "the dialog opens again" open_dialog guarded
dialog_pid=$pid
launch refused /s --seconds 3
saver_pid=$pid
check "a saver started meanwhile ends at once" wait_for 50 ended
check "without a window of its own" bash -c "! grep -qs scene-start '$trace'"
pid=$dialog_pid
check "the dialog stays" running
close_dialog

# Under a window manager its title bar is the one caption: the window is the dialog's
# client area, which starts with the dialog's face.
start_window_manager
check "the dialog opens under openbox" open_dialog framed
shot openbox
read -r framed_w framed_h < <(window_size)
check "the window is the dialog less its own frame and caption" \
  test "$framed_w" -lt "$bare_w" -a "$framed_h" -lt "$((bare_h - 15))" -a "$framed_w" -gt 300
check "its top left is the dialog's face, not a caption or a margin" \
  test "$(pixel "$build/desktop_xvfb_openbox.png" 2 2)" = "#C0C0C0"
close_dialog

# At 192 dots per inch the dialog is twice as large.
echo "Xft.dpi: 192" | xrdb -merge
check "the dialog opens at 192 dots per inch" open_dialog dense
shot 192dpi
read -r dense_w dense_h < <(window_size)
check "twice as wide ($framed_w -> $dense_w)" near "$dense_w" $((2 * framed_w))
check "twice as tall ($framed_h -> $dense_h)" near "$dense_h" $((2 * framed_h))
close_dialog
echo "Xft.dpi: 96" | xrdb -merge
check "the dialog opens at 96 dots per inch" open_dialog classic
read -r classic_w classic_h < <(window_size)
check "at 96 the size is the classic one" test "$classic_w $classic_h" = "$framed_w $framed_h"
close_dialog

closing
