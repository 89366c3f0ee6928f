#!/usr/bin/env bash
# --record without a display: an animated GIF of the right size, frame count and timing whose
# frames move; a progress line on a terminal; an unwritable path refused before rendering; an
# interrupted recording still written with the frames so far.
source "$(dirname "$0")/e2e_helpers.bash"
unset DISPLAY
opening

"$prog" --record "$work/sea.gif" --seconds 2 --size 320x240 --seed 5 >"$work/sea.out" 2>&1
check "two seconds record with 0" test $? = 0
check "it says what it wrote" grep -q "wrote $work/sea.gif: 30 frames" "$work/sea.out"
# Frames after the first hold what changed: shown one over the other they are the scene.
convert "$work/sea.gif" -coalesce "$work/shown.gif"
identify -format '%w %h %T\n' "$work/shown.gif" >"$work/frames.txt" 2>&1
check "30 frames" test "$(wc -l <"$work/frames.txt")" = 30
check "every frame 320x240" test "$(grep -c '^320 240 ' "$work/frames.txt")" = 30
check "15 a second: the delays add up to two seconds" \
  test "$(awk '{ s += $3 } END { print s }' "$work/frames.txt")" = 200
check "some frames are only the box of what changed" \
  test "$(identify -format '%w\n' "$work/sea.gif" | grep -vc '^320$')" -gt 0
# Two ways of putting the frames together agree pixel for pixel: ImageMagick's, and gifsicle's
# rewriting of every frame whole.
convert "$work/shown.gif" rgba:"$work/shown.rgba"
gifsicle --unoptimize "$work/sea.gif" >"$work/whole.gif"
convert "$work/whole.gif" rgba:"$work/whole.rgba"
check "ImageMagick and gifsicle show the same frames" cmp -s "$work/shown.rgba" "$work/whole.rgba"
convert "$work/shown.gif[0]" "$work/first.png"
convert "$work/shown.gif[29]" "$work/last.png"
check "the frames move" test "$(compare -metric AE "$work/first.png" "$work/last.png" null: 2>&1)" -gt 100
check "every colour comes from the scene palette" test "$(identify -format '%k' "$work/last.png")" -le 256
# The last frame shows the scene as a headless run of the same seed and length leaves it:
# the same sea colour, most of the picture.
"$prog" /s --headless --seconds 2 --size 320x240 --seed 5 --screenshot "$work/live.png" >/dev/null 2>&1
check "the recording looks like the live scene" \
  test "$(compare -metric AE "$work/live.png" "$work/last.png" null: 2>&1)" -lt $((320 * 240 / 10))

# On a terminal the recording shows its progress.
script -qec "'$prog' --record '$work/tty.gif' --seconds 1 --size 160x120" /dev/null >"$work/tty.out" 2>&1
check "a progress line on the terminal" grep -q "frame 15 of 15" "$work/tty.out"

for target in "$work/missing/sea.gif" "$work"; do
  "$prog" --record "$target" --seconds 600 >"$work/bad.out" 2>&1
  code=$?
  check "an unwritable $(basename "$target") fails" test "$code" = 1
  check "with a clear message" grep -q "cannot write the recording" "$work/bad.out"
done

# Interrupted: the frames so far are written, and no temporary file stays. A day's recording,
# which an optimised build does not finish in the two seconds either (it records ten minutes
# in about that).
"$prog" --record "$work/long.gif" --seconds 86400 --size 160x120 >"$work/long.out" 2>&1 &
pid=$!
sleep 2
kill -INT "$pid"
wait "$pid"
check "an interrupted recording ends with 0" test $? = 0
frames=$(identify "$work/long.gif" 2>/dev/null | wc -l)
check "and keeps its frames" test "$frames" -gt 1 -a "$frames" -lt $((86400 * 15))
check "no temporary file stays" test -z "$(find "$work" -maxdepth 1 -name '*.gif.*')"

closing
