#!/usr/bin/env bash
# The program describes itself as a saver module and answers --help.
set -euo pipefail
build=$1
out=$("$build/shell/marbeck" --version)
grep -qx "SCRNSAVE:Grondel's Marbeck" <<<"$out"
grep -q "1.04.3.0" <<<"$out"
"$build/shell/marbeck" --help | grep -q -- "--version"
echo "1 passed, 0 failed"
