#!/usr/bin/env bash
# A window to draw into that is malformed or does not exist: one line that says which, naming
# the id, and a failure code; never Xlib's own report of the failed request.
source "$(dirname "$0")/e2e_helpers.bash"
opening "-screen 0 640x480x24"

# A window id that the X server has not handed out.
missing=0x5ffff1
cases=(
  "garbage|XSCREENSAVER_WINDOW=garbage|--root|XSCREENSAVER_WINDOW is not a window id: garbage"
  "missing-root|XSCREENSAVER_WINDOW=$missing|--root|the window $missing in XSCREENSAVER_WINDOW does not exist"
  "missing-id|XSCREENSAVER_WINDOW=|--window-id $missing|the window $missing given by --window-id does not exist"
  "missing-decimal|XSCREENSAVER_WINDOW=|--window-id $((missing))|the window $((missing)) given by --window-id does not exist"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name env options line <<<"$entry"
  # shellcheck disable=SC2086  # the options are words
  env "$env" "$prog" /s $options >"$work/$name.out" 2>&1
  code=$?
  check "$name: fails" test "$code" = 1
  check "$name: one line" test "$(wc -l <"$work/$name.out")" = 1
  check "$name: says so" test "$(cat "$work/$name.out")" = "marbeck: $line"
done

closing
