# Sourced by the scripts that run the program as a user would (tools/run.sh,
# tools/readme_media.sh): installs what is missing and builds the saver alone in release mode;
# $program is then the built program.
tools/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target marbeck
program="$PWD/$build/shell/marbeck"
