#!/usr/bin/env bash
# Installs what is missing, builds the saver in release mode and runs it with the given
# arguments; by default the saver full screen on the current display, or, on a machine without
# one, twenty seconds of the scene rendered headless into a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/release_build.bash
[ $# -gt 0 ] && exec "$program" "$@"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" /s
fi
picture="$PWD/$build/marbeck-demo.png"
"$program" /s --headless --seconds 20 --screenshot "$picture"
echo "No display here: twenty seconds of the scene were rendered headless into $picture"
