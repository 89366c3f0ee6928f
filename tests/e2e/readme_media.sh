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
check "the pictures are 1280 x 720" test "$(identify -format '%w x %h ' "$media/scene.png" "$media/scene.gif[0]")" = "1280 x 720 1280 x 720 "

env -u DISPLAY -u WAYLAND_DISPLAY \
  "$prog" /s --headless --seconds 7 --size 1280x720 --seed 11 --screenshot "$work/scene.png" >"$work/out" 2>&1
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
check "the screenshot is today's scene for its seed" same_picture "$work/scene.png" "$media/scene.png"

closing
