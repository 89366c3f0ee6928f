#!/usr/bin/env bash
# The saver in real use: `marbeck /s` full screen on Xvfb through the SDL backend, the CPU
# seconds of its process and of the X server over SECONDS of scene (utime + stime from
# /proc/PID/stat before and after), beside the classic X aquarium `xfishtank -f 20 -r 0.05`
# (when installed) measured the same way on the same server right after it. Also shows
# whether the server offers MIT-SHM and whether the saver has a shared segment attached.
#
#   tools/measure_xvfb.sh [--runs N] [--seconds S] [--build DIR] [--heavy] [WxH ...]
#
# --heavy runs the heaviest cast the configuration dialog allows (99 of every count) without
# the aquarium, and reads from the traced ticks how late the sprites' steps come: a sprite
# steps at the first tick at least Speed - 10 ms after its last step, so the tick times give
# every step interval that a sprite can see; the goal is at most Speed + 10 ms.
# Prints one line per run and the medians; the machine's load average beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
seconds=60
build=build/scenebench
heavy=0
sizes=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --heavy) heavy=1; shift ;;
    *x*) sizes+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N] [--seconds S] [--build DIR] [--heavy] [WxH ...]" >&2; exit 2 ;;
  esac
done
[ ${#sizes[@]} -eq 0 ] && sizes=(1920x1080 3840x2160)

if [ ! -x "$build/shell/marbeck" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_SANITIZE=OFF -DMARBECK_TESTS=OFF \
    >/dev/null
  cmake --build "$build" --target marbeck >/dev/null
fi
prog=$(cd "$build/shell" && pwd)/marbeck
fishtank=$(command -v xfishtank || ls /usr/games/xfishtank 2>/dev/null || true)
ticks_per_second=$(getconf CLK_TCK)

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run"
mkdir -p "$work/run" && chmod 700 "$work/run"

# utime + stime of a process in clock ticks; the command name may hold blanks.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

seconds_of() { awk -v t="$1" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'; }

# Samples a running process and the server over the measuring time; prints "PROCESS SERVER".
measure() {  # measure PID
  local p0 x0 p1 x1
  p0=$(cpu_ticks "$1") x0=$(cpu_ticks "$xvfb")
  sleep "$seconds"
  p1=$(cpu_ticks "$1") x1=$(cpu_ticks "$xvfb")
  echo "$(seconds_of $((p1 - p0))) $(seconds_of $((x1 - x0)))"
}

stop() {  # stop PID
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

start_server() {  # start_server WxH
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$work/display")"
}

stop_server() {
  stop "$xvfb"
  xvfb=""
}

# The heaviest cast: the dialog takes two digits for each count.
heavy_config() {
  mkdir -p "$1"
  {
    echo "[Screen Saver.Grondels Marbeck]"
    for key in Bubbles Blowfish Swordfish Fish Squid Hunters Prey; do echo "$key=99"; done
  } >"$1/control.ini"
}

# Step intervals from the traced tick times for a Speed of $2 ms: for every tick a sprite could
# have stepped at, the interval to its next step; prints "STEPS ON_TIME_PERCENT WORST_MS".
lateness() {  # lateness TRACE SPEED
  awk -v speed="$2" '
    /"event":"tick"/ { match($0, /"t":[0-9]+/); t[n++] = substr($0, RSTART + 4, RLENGTH - 4) }
    END {
      b = 1
      for (a = 0; a < n; a++) {
        if (b <= a) b = a + 1
        while (b < n && t[b] - t[a] < speed - 10) b++
        if (b >= n) break
        gap = t[b] - t[a]; steps++
        if (gap > speed + 10) late++
        if (gap > worst) worst = gap
      }
      printf "%d %.2f %d\n", steps, steps ? 100 * (steps - late) / steps : 0, worst
    }' "$1"
}

# The size of the first SysV shared-memory segment the process has attached, in MiB.
shared_segment_mib() {  # shared_segment_mib PID
  local range
  range=$(awk '/SYSV/ { print $1; exit }' "/proc/$1/maps")
  [ -n "$range" ] && awk -v b=$((0x${range#*-} - 0x${range%-*})) 'BEGIN { printf "%.1f", b / 1048576 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "-" }'; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $seconds s per measurement"
for size in "${sizes[@]}"; do
  start_server "$size"
  shm=$(xdpyinfo -ext MIT-SHM 2>/dev/null | grep -c 'MIT-SHM' || true)
  echo "== $size on $DISPLAY: MIT-SHM offered: $([ "$shm" -gt 0 ] && echo yes || echo no)"
  : >"$work/results"
  for run in $(seq "$runs"); do
    config="$work/config-$run"
    mkdir -p "$config"
    [ "$heavy" = 1 ] && heavy_config "$config"
    trace="$work/trace-$run"
    MARBECK_CONFIG_DIR="$config" MARBECK_TRACE_TICKS=$heavy "$prog" /s --trace "$trace" >"$work/out" 2>&1 &
    saver=$!
    for _ in $(seq 200); do
      grep -q scene-start "$trace" 2>/dev/null && break
      sleep 0.05
    done
    sleep 1  # past the start-up
    # A SysV segment of the screen's size attached: the frames go through shared memory.
    segment=$(shared_segment_mib "$saver")
    read -r saver_cpu server_cpu < <(measure "$saver")
    rss=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$saver/status")
    stop "$saver"
    line="run $run: saver $saver_cpu s + X $server_cpu s = $(awk -v a="$saver_cpu" -v b="$server_cpu" 'BEGIN { print a + b }') s"
    line+=", shared segment ${segment:-none} MiB, peak RSS $rss MiB"
    result="$saver_cpu $server_cpu"
    if [ "$heavy" = 1 ]; then
      read -r steps on_time worst < <(lateness "$trace" 50)
      line+=", $steps step intervals: $on_time % within 60 ms, worst $worst ms"
      result+=" $on_time $worst"
    elif [ -n "$fishtank" ]; then
      "$fishtank" -f 20 -r 0.05 >/dev/null 2>&1 &
      fish=$!
      sleep 1
      read -r fish_cpu fish_server < <(measure "$fish")
      stop "$fish"
      total=$(awk -v a="$saver_cpu" -v b="$server_cpu" 'BEGIN { print a + b }')
      fish_total=$(awk -v a="$fish_cpu" -v b="$fish_server" 'BEGIN { print a + b }')
      line+="; xfishtank $fish_cpu s + X $fish_server s = $fish_total s; ratio $(awk -v a="$total" -v b="$fish_total" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
      result+=" $fish_cpu $fish_server"
    fi
    echo "$line"
    echo "$result" >>"$work/results"
  done
  med() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
  summary="median: saver $(med 1) s, X $(med 2) s"
  if [ "$heavy" = 1 ]; then
    summary+=", saver $(awk -v s="$(med 1)" -v d="$seconds" 'BEGIN { printf "%.1f", 100 * s / d }') % of one core"
    summary+=", $(med 3) % of steps on time, worst $(med 4) ms"
  elif [ -n "$fishtank" ]; then
    summary+="; xfishtank $(med 3) s, X $(med 4) s"
    summary+="; ratio $(awk '{ print ($1 + $2) / ($3 + $4) }' "$work/results" | median | xargs printf '%.2f')"
  fi
  echo "$summary"
  stop_server
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
