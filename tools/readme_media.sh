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
# A seed and a moment that show the scene at its best at 1280 x 720, where the strip is drawn at
# full size: strip 3 is up, a blowfish pops below it at 6.4 s and the hunter bites its prey at
# 6.9 s, right of the strip.
seed=11
size=1280x720

# The still: jaws wide on the prey, 80 ms into the bite.
env -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" /s --headless --seconds 7 --size "$size" --seed "$seed" --screenshot "$media/scene.png"

# The animation at 15 frames a second: from 4.6 s, just before the strip is painted in, to 8.8 s,
# past the pop and the bite. The frames are cut out and packed again without changing a pixel.
env -u DISPLAY -u WAYLAND_DISPLAY \
  "$program" --record "$work/scene.gif" --seconds 9 --size "$size" --seed "$seed" >/dev/null
gifsicle --unoptimize "$work/scene.gif" '#69-132' --optimize=3 --output "$media/scene.gif"
bytes=$(stat -c %s "$media/scene.gif")
if [ "$bytes" -ge $((2 * 1024 * 1024)) ]; then
  echo "$media/scene.gif is $bytes bytes: keep it under 2 MB (fewer frames)" >&2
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
