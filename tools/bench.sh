#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: every bench_* program, or the ones
# named (with or without the bench_ prefix). Results go to build/bench/results/NAME.json and a
# short table to the terminal. Extra Google Benchmark flags may follow "--", e.g.
#   tools/bench.sh stage -- --benchmark_filter=Flush --benchmark_repetitions=9
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  names+=("bench_${1#bench_}")
  shift
done
[ "${1:-}" = "--" ] && shift
flags=("$@")

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_SANITIZE=OFF -DMARBECK_TESTS=OFF \
  -DMARBECK_BENCH=ON >/dev/null
if [ ${#names[@]} -eq 0 ]; then
  cmake --build "$build" -j "$(nproc)"
  mapfile -t names < <(find "$build/bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x -printf '%f\n' | sort)
else
  cmake --build "$build" -j "$(nproc)" --target "${names[@]}"
fi

mkdir -p "$build/results"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for name in "${names[@]}"; do
  out="$build/results/${name#bench_}.json"
  echo "== $name"
  # The headless backend needs no display; the JSON keeps every counter for later comparison.
  SDL_VIDEODRIVER=dummy "$build/bench/$name" --benchmark_out="$out" --benchmark_out_format=json \
    --benchmark_format=console "${flags[@]}" 2>&1 |
    grep -v -e '^-*$' -e '^Running' -e '^Run on' -e '^CPU Caches' -e '^  L[0-9]' -e '^Load Average' \
      -e '^\*\*\*' || true
done
echo "results: $build/results/"
