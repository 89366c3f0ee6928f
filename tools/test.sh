#!/usr/bin/env bash
# Installs what is missing, builds everything under the address and undefined-behaviour
# sanitizers, and runs the whole test suite (end-to-end tests on Xvfb included).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBECK_SANITIZE=ON -DMARBECK_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
# Every parser of outside input, fuzzed for a while (clang, libFuzzer, ASan, UBSan); set
# MARBECK_FUZZ_SECONDS=0 to skip. It runs before the tests so that their summary ends the output.
fuzz_seconds=${MARBECK_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  tools/fuzz.sh all "$fuzz_seconds"
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
