#!/usr/bin/env bash
# Makes the README's pictures in docs/media with the program itself: a screenshot and a short
# animated GIF of one fixed scene (headless, a fixed seed, so every run gives the same scene),
# and the configuration dialog as it opens on a bare X server. Run it again whenever the art,
# the strips or the dialog change.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/release_build.bash
media=docs/media
mkdir -p "$media"

# Nothing of the user's: default settings, no sound device, no display for the scene.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MARBECK_CONFIG_DIR="$work/config" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
mkdir -p "$MARBECK_CONFIG_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
seed=1

# The scene once the cast has swum in and a strip is up.
env -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" /s --headless --seconds 8 --size 960x540 --seed "$seed" --screenshot "$media/scene.png"

# Eight seconds of it. The recording starts on an empty sea while the fish swim in: its first
# two seconds are dropped, and the frames re-packed without changing a pixel.
env -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" --record "$work/scene.gif" --seconds 10 --size 640x360 --seed "$seed" >/dev/null
convert "$work/scene.gif" -coalesce -delete 0-29 -layers Optimize "$media/scene.gif"
size=$(stat -c %s "$media/scene.gif")
if [ "$size" -ge $((2 * 1024 * 1024)) ]; then
  echo "$media/scene.gif is $size bytes: keep it under 2 MB (a smaller --size or fewer seconds)" >&2
  exit 1
fi

# The dialog on an X server without a window manager, so it shows its own caption, and only
# its window is taken.
cat >"$work/dialog.sh" <<'EOF'
set -euo pipefail
"$1" /c >/dev/null 2>&1 &
pid=$!
for _ in $(seq 300); do
  window=$(xdotool search --name "Grondel's Marbeck" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
sleep 1  # drawn
import -window "$window" "$2"
kill "$pid"
wait "$pid" || true
EOF
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/dialog.sh" "$program" "$media/config.png"

ls -l "$media"
