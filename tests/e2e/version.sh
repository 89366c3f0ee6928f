#!/usr/bin/env bash
# The program describes itself as a saver module with the project's version and answers --help.
source "$(dirname "$0")/e2e_helpers.bash"
opening
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
"$prog" --version >"$work/version.out"
check "it describes itself as a saver module" grep -qx "SCRNSAVE:Grondel's Marbeck" "$work/version.out"
check "with the project's version" grep -qx "Version $version" "$work/version.out"
check "--help names --version" bash -c "'$prog' --help | grep -q -- --version"
closing
