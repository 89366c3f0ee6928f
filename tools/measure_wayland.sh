#!/usr/bin/env bash
# The saver as a native Wayland client beside the X11 path: `marbeck /s` full screen on a
# headless sway (pixman renderer, run as nobody when this runs as root, as sway demands), the
# CPU seconds of the saver and of the compositor over SECONDS of scene (utime + stime from
# /proc/PID/stat), then the same on Xvfb with the saver and the X server.
#
#   tools/measure_wayland.sh [--runs N] [--seconds S] [--build DIR] [WxH]
#
# Prints one line per run and the medians; the machine's load average beside them.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=3
seconds=30
build=build/scenebench
size=1920x1080
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *x*) size=$1; shift ;;
    *) echo "usage: $0 [--runs N] [--seconds S] [--build DIR] [WxH]" >&2; exit 2 ;;
  esac
done
if [ ! -x "$build/shell/marbeck" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_SANITIZE=OFF -DMARBECK_TESTS=OFF \
    >/dev/null
  cmake --build "$build" --target marbeck >/dev/null
fi
build=$(cd "$build" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
source tests/e2e/e2e_helpers.bash "$build"
source tools/measure_common.bash
source tests/e2e/wayland_helpers.bash
xvfb=""
trap 'stop_sway; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)
# CPU seconds of the saver and the server while the scene runs: "SAVER SERVER".
measure() {  # measure SAVER_PID SERVER_PID
  local s0 x0 s1 x1
  s0=$(cpu_ticks "$1") x0=$(cpu_ticks "$2")
  sleep "$seconds"
  s1=$(cpu_ticks "$1") x1=$(cpu_ticks "$2")
  awk -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v hz="$ticks_per_second" 'BEGIN { printf "%.2f %.2f\n", s / hz, x / hz }'
}
report() {  # report NAME: the medians of $work/results
  echo "median $1: saver $(awk '{ print $1 }' "$work/results" | median) s, server $(awk '{ print $2 }' "$work/results" | median) s"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $seconds s per measurement, $size"
start_sway "$build" 1 "$size" || { echo "sway does not start"; exit 1; }
: >"$work/results"
for run in $(seq "$runs"); do
  trace="$work/out/wayland-$run.trace"
  spawn_user "$work/bin/marbeck" /s --trace "$trace" >"$work/out/wayland-$run.log" 2>&1 &
  saver=$!
  require_started "$saver" "$trace" "the saver on sway" "$work/out/wayland-$run.log"
  sleep 1
  read -r saver_cpu server_cpu < <(measure "$saver" "$sway_pid")
  require_running "$saver" "the saver on sway" "$work/out/wayland-$run.log"
  require_running "$sway_pid" sway "$work/sway.log"
  kill "$saver" && wait "$saver"
  echo "wayland run $run: saver $saver_cpu s + sway $server_cpu s"
  echo "$saver_cpu $server_cpu" >>"$work/results"
done
report wayland
stop_sway

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 300 test -s "$work/display" || measure_fail "Xvfb did not start within 30 s" "$work/xvfb.log"
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy MARBECK_CONFIG_DIR="$work/x-config" XDG_RUNTIME_DIR="$work/x-run"
unset WAYLAND_DISPLAY
mkdir -p "$MARBECK_CONFIG_DIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
: >"$work/results"
for run in $(seq "$runs"); do
  trace="$work/x11-$run.trace"
  "$build/shell/marbeck" /s --trace "$trace" >"$work/x11-$run.log" 2>&1 &
  saver=$!
  require_started "$saver" "$trace" "the saver on Xvfb" "$work/x11-$run.log"
  sleep 1
  read -r saver_cpu server_cpu < <(measure "$saver" "$xvfb")
  require_running "$saver" "the saver on Xvfb" "$work/x11-$run.log"
  require_running "$xvfb" Xvfb "$work/xvfb.log"
  kill "$saver" && wait "$saver"
  echo "x11 run $run: saver $saver_cpu s + Xvfb $server_cpu s"
  echo "$saver_cpu $server_cpu" >>"$work/results"
done
report x11
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
