#!/usr/bin/env bash
# The README's pictures: each one it shows is there, the animation is an animated GIF under
# 2 MB, and the screenshot is what the program makes today of the same seeded scene (so the
# pictures follow the art: tools/readme_media.sh makes them again).
source "$(dirname "$0")/e2e_helpers.bash"
opening
readme="$here/../../README.md"
media="$here/../../docs/media"

for picture in scene.png scene.gif config.png; do
  check "the README shows $picture" grep -q "(docs/media/$picture)" "$readme"
  check "$picture is there" test -s "$media/$picture"
done
check "the animation is under 2 MB" test "$(stat -c %s "$media/scene.gif")" -lt $((2 * 1024 * 1024))
check "the animation has many frames" test "$(identify "$media/scene.gif" | wc -l)" -gt 60

env -u DISPLAY -u WAYLAND_DISPLAY \
  "$prog" /s --headless --seconds 8 --size 960x540 --seed 1 --screenshot "$work/scene.png" >"$work/out" 2>&1
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
check "the screenshot is today's scene for its seed" same_picture "$work/scene.png" "$media/scene.png"

closing
