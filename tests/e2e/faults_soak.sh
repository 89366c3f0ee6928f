#!/usr/bin/env bash
# A short soak: fifteen minutes of headless scene, with the default cast and with a strip every five
# seconds, under whatever sanitizers the build has: no report, nothing alive that grows in the
# second half, every kind of event still happening then (tools/soak.sh does the checks).
source "$(dirname "$0")/e2e_helpers.bash"
opening
# The sanitizer's quarantine of freed memory makes the resident size grow for a while.
RSS_GROWTH_KIB=${RSS_GROWTH_KIB:-400000} "$here/../../tools/soak.sh" --build "$build" --seconds 900 --seed 7 \
  --out "$work" | tee "$work/summary"
for name in default comics; do
  check "$name" bash -c "grep -q '^$name: .* kinds of event' '$work/summary' && ! grep -q '^$name: .*FAILED' '$work/summary'"
done
closing
