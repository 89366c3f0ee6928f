#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*.cpp) with clang, ASan and UBSan in build/fuzz, then runs
# one target, or all of them, for SECONDS each on its committed corpus fuzz/corpus/NAME plus a
# scratch corpus in build/fuzz/corpus/NAME that keeps what the runs discover.
# Exits non-zero when any run finds a crash, a leak, a timeout or an out-of-memory input; the
# input is kept in build/fuzz/artifacts/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: tools/fuzz.sh NAME|all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
[[ $2 =~ ^[0-9]+$ ]] || usage
seconds=$2
if [ "$1" = all ]; then
  names=()
  for src in fuzz/*.cpp; do names+=("$(basename "$src" .cpp)"); done
else
  [[ $1 =~ ^[A-Za-z0-9_]+$ && -f fuzz/$1.cpp ]] || { echo "no fuzz target '$1' in fuzz/" >&2; exit 2; }
  names=("$1")
fi

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DMARBECK_FUZZ=ON -DMARBECK_SANITIZE=ON \
  -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for name in "${names[@]}"; do
  scratch=$build/corpus/$name
  artifacts=$build/artifacts/$name
  mkdir -p "$scratch" "$artifacts"
  corpora=("$scratch")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "${corpora[@]}"; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "no findings in: ${names[*]}"
