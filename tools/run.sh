#!/usr/bin/env bash
# Installs what is missing, builds the saver in release mode and runs it with the given
# arguments (by default the saver, full screen).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target marbeck
[ $# -eq 0 ] && set -- /s
exec "$build/shell/marbeck" "$@"
