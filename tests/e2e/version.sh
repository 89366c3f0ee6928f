#!/usr/bin/env bash
# The program describes itself as a saver module with the project's version and answers --help.
set -euo pipefail
build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
out=$("$build/shell/marbeck" --version)
grep -qx "SCRNSAVE:Grondel's Marbeck" <<<"$out"
grep -qx "Version $version" <<<"$out"
"$build/shell/marbeck" --help | grep -q -- "--version"
echo "1 passed, 0 failed"
