#!/usr/bin/env bash
# A short soak: fifteen minutes of headless scene, with the default cast and with a strip every five
# seconds, under whatever sanitizers the build has: no report, nothing alive that grows in the
# second half, every kind of event still happening then (tools/soak.sh does the checks).
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The sanitizer's quarantine of freed memory makes the resident size grow for a while.
RSS_GROWTH_KIB=${RSS_GROWTH_KIB:-400000} "$here/../../tools/soak.sh" --build "$build" --seconds 900 --seed 7 \
  --out "$out" | tee "$out/summary"
passed=0
failed=0
for name in default comics; do
  if grep -q "^$name: .* kinds of event" "$out/summary" && ! grep -q "^$name: .*FAILED" "$out/summary"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
