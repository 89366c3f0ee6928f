#!/usr/bin/env bash
# Start-up to the first frame: `marbeck /s` on Xvfb with the default cast at each size scale,
# from just before the program is started to the end of the saver window's first paint,
# which the traced "first-paint" stamps with the wall clock (MARBECK_TRACE_TICKS). The frame
# reaches the server in the same pass of the message loop, before the first tick, so the
# first traced tick bounds it from above; both are printed.
#
#   tools/measure_startup.sh [--runs N] [--build DIR] [--size WxH] [--wm] [SCALE ...]
#
# --wm runs openbox on the server first: full screen then goes through the window manager.
#
# Prints one line per run and the medians; the machine's load average beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/measure_common.bash
runs=9
build=build/scenebench
size=1920x1080
scales=()
wm=0
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    [0-9]*) scales+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N] [--build DIR] [--size WxH] [--wm] [SCALE ...]" >&2; exit 2 ;;
  esac
done
[ ${#scales[@]} -eq 0 ] && scales=(100 200)

if [ ! -x "$build/shell/marbeck" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_SANITIZE=OFF -DMARBECK_TESTS=OFF \
    >/dev/null
  cmake --build "$build" --target marbeck >/dev/null
fi
prog=$(cd "$build/shell" && pwd)/marbeck

work=$(mktemp -d)
xvfb=""
manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run" MARBECK_TRACE_TICKS=1
mkdir -p "$work/run" && chmod 700 "$work/run"

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || measure_fail "Xvfb did not start within 30 s" "$work/xvfb.log"
export DISPLAY=":$(cat "$work/display")"
if [ "$wm" -eq 1 ]; then
  openbox >"$work/openbox.log" 2>&1 &
  manager=$!
  sleep 1
fi

# The numeric field of the first line of an event in a trace.
field() {  # field TRACE EVENT KEY
  grep -m1 "\"event\":\"$2\"" "$1" | sed -n "s/.*\"$3\":\\([0-9]*\\).*/\\1/p"
}


echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $size on $DISPLAY$([ "$wm" -eq 1 ] && echo ", openbox")"
for scale in "${scales[@]}"; do
  : >"$work/results"
  for run in $(seq "$runs"); do
    config="$work/config-$scale-$run"
    mkdir -p "$config"
    printf '[Screen Saver.Grondels Marbeck]\nSizeScale=%s\n' "$scale" >"$config/control.ini"
    trace="$work/trace-$scale-$run"
    launched=${EPOCHREALTIME/./}
    MARBECK_CONFIG_DIR="$config" "$prog" /s --trace "$trace" >"$work/out" 2>&1 &
    saver=$!
    for _ in $(seq 400); do
      grep -q '"event":"tick"' "$trace" 2>/dev/null && break
      sleep 0.01
    done
    require_running "$saver" "the saver (scale $scale, run $run)" "$work/out"
    kill "$saver" 2>/dev/null || true
    wait "$saver" 2>/dev/null || true
    painted=$(field "$trace" first-paint unix_us)
    ticked=$(field "$trace" tick t)
    [ -n "$painted" ] && [ -n "$ticked" ] ||
      measure_fail "scale $scale run $run: no first paint and tick traced within 4 s" "$work/out"
    paint_ms=$(((painted - launched) / 1000))
    tick_ms=$((paint_ms + ticked - $(field "$trace" first-paint t)))
    echo "scale $scale run $run: first paint $paint_ms ms, first tick $tick_ms ms after launch"
    echo "$paint_ms $tick_ms" >>"$work/results"
  done
  echo "scale $scale median: first paint $(awk '{ print $1 }' "$work/results" | median) ms," \
    "first tick $(awk '{ print $2 }' "$work/results" | median) ms"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
