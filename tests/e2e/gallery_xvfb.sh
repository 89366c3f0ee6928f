#!/usr/bin/env bash
# The gallery dialog through SDL on Xvfb, without and with a window manager: xdotool types into
# its edits, clicks a check box and a button, uses a mnemonic and Enter, and the program reports
# what the dialog read. The screenshot stays in the build tree as gallery_xvfb.png.
source "$(dirname "$0")/e2e_helpers.bash"
prog="$build/tests/e2e/e2e_dialog_gallery"
opening "-screen 0 1024x768x24"

# One run of the gallery: NAME is the label of the round (its output and screenshot).
round() {
  local name=$1
  if ! check "$name: gallery shown" start "$name"; then
    cat "$work/$name.err"
    kill "$pid" 2>/dev/null
    return
  fi
  local wid
  wid=$(xdotool search --sync --name '^gallery$' | head -1)
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.3
  at() { awk -v id="$1" '$1 == "control" && $2 == id { print $3, $4 }' "$out"; }
  # Bubbles has the focus with its text selected: typing replaces it.
  xdotool type --delay 40 "42"
  xdotool key Tab
  xdotool type --delay 40 "secret"
  xdotool key Tab
  xdotool type --delay 40 "12345"  # limited to 3 characters
  read -r x y <<<"$(at 105)"
  xdotool mousemove --window "$wid" "$x" "$y" click 1  # Comics on
  xdotool key alt+s                                     # Sound off
  sleep 0.3
  import -window "$wid" "$build/$name.png"
  read -r x y <<<"$(at 109)"
  xdotool mousemove --window "$wid" "$x" "$y" click 1  # the nested message box
  sleep 0.3
  import -window "$wid" "$build/$name-message.png"
  xdotool key Return  # closes the message box; the focus is back on "&Nested..."
  sleep 0.3
  read -r x y <<<"$(at 1)"
  xdotool mousemove --window "$wid" "$x" "$y" click 1  # OK
  check "$name: exit code" finish || cat "$work/$name.err"
  check "$name: results" grep -qx "result=1 bubbles=42 password=secret delay=123 sound=0 comics=1 nested=1" "$out"
  grep result "$out" || cat "$work/$name.err"
}

round gallery_xvfb
if command -v openbox >/dev/null; then
  start_window_manager
  round gallery_xvfb_openbox
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
fi

closing
