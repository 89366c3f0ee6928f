#!/usr/bin/env bash
# Sixteen minutes of headless scene with --trace: every kind of the cast enters, hunters bite,
# swordfish pop blowfish, comic strips are drawn, sounds play and the backdrop blacks out once;
# every line is one JSON object stamped with the scene time.
source "$(dirname "$0")/e2e_helpers.bash"
opening

trace="$work/scene.trace"
"$prog" /s --headless --seed 7 --seconds 960 --trace "$trace" >"$work/out" 2>&1
check "the scene runs and ends with 0" test $? = 0

count() { grep -c "\"event\":\"$1\"" "$trace"; }
has() { test "$(count "$1")" -gt 0; }
for event in scene-start bite pop strip sound blackout scene-end; do
  check "the trace has $event" has "$event"
done
for kind in bubble grondel drubble pimsy wobbin blowfish swordfish fish squid prey hunter; do
  check "$kind enters" grep -q "\"event\":\"enter\",\"kind\":\"$kind\"" "$trace"
done
check "the three sounds of the cast play" test "$(grep -o '"name":"[A-Z]*"' "$trace" | sort -u | wc -l)" -ge 3
check "every line is an event with its time" test "$(grep -cv '^{"t":[0-9]*,"event":"[a-z-]*"[^{}]*}$' "$trace")" = 0
last=$(grep '"event":"scene-end"' "$trace" | grep -o '"t":[0-9]*' | cut -d: -f2)
check "the scene ends after its sixteen minutes" test "$last" -ge 960000 -a "$last" -lt 961000
check "times never go back" sh -c "grep -o '\"t\":[0-9]*' '$trace' | cut -d: -f2 | sort -nc"

closing
