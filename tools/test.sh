#!/usr/bin/env bash
# Installs what is missing, builds everything under the address and undefined-behaviour
# sanitizers and the page for the browser, and runs the whole test suite (end-to-end tests on
# Xvfb and in headless Chromium included).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# Every C++ file of the tree as the repository's .clang-format has it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARBECK_SANITIZE=ON -DMARBECK_BENCH=OFF -DMARBECK_WERROR=ON
cmake --build "$build" -j "$(nproc)"
# The page, for the browser's end-to-end test (installs emscripten, chromium and playwright-core).
tools/web.sh
# Every parser of outside input, fuzzed for a while (clang, libFuzzer, ASan, UBSan); set
# MARBECK_FUZZ_SECONDS=0 to skip. It runs before the tests so that their summary ends the output.
fuzz_seconds=${MARBECK_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  tools/fuzz.sh all "$fuzz_seconds"
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# ctest runs one case a process, which hides a case that leans on what another left behind:
# each unit-test program also runs whole with its cases shuffled, under seeds it prints; the
# same three every run, so that a run is repeated exactly (MARBECK_SHUFFLE_SEEDS="17 23 42"
# tries others). It runs before ctest, whose summary ends the output.
seeds=${MARBECK_SHUFFLE_SEEDS:-"3 5 11"}
echo "shuffled runs, seeds: $seeds"
while read -r name; do
  program=$PWD/$build/tests/$name
  for seed in $seeds; do
    (cd "$build" && SDL_AUDIODRIVER=dummy "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 </dev/null) ||
      { echo "failed: $name --gtest_shuffle --gtest_random_seed=$seed"; exit 1; }
  done
done <"$build/tests/test_programs.txt"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
