#!/usr/bin/env bash
# The saver in real use: `marbeck /s` full screen on Xvfb through the SDL backend beside the
# classic X aquarium `xfishtank -f 20 -r 0.05`, both running at the same time, each on an Xvfb
# of its own, so that both see the same load of this machine. Over SECONDS it reads the CPU
# seconds (utime + stime from /proc/PID/stat) of each program and of its X server, and each
# program's wake-ups a second (voluntary context switches of all its threads). Also shows
# whether the server offers MIT-SHM and whether the saver has a shared segment attached.
# xfishtank (a Debian package) is installed for the measurement when it is missing.
#
#   tools/measure_xvfb.sh [--runs N] [--seconds S] [--build DIR] [--heavy | --floor MODE] [WxH ...]
#
# --heavy runs the heaviest cast the configuration dialog allows (99 of every count) without
# the aquarium, and reads from the traced ticks how late the sprites' steps come: a sprite
# steps at the first tick at least Speed - 10 ms after its last step, so the tick times give
# every step interval that a sprite can see; the goal is at most Speed + 10 ms.
# --floor MODE runs, in the saver's place, bench/x11_floor in that MODE (client, server-rop,
# server-clip or server-direct): the same load drawn at the least cost of that way of drawing,
# to show how much of the saver's cost any client composing this scene pays on this machine.
# Prints one line per run and the medians; the machine's load average beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
seconds=60
build=build/scenebench
heavy=0
floor=""
sizes=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --heavy) heavy=1; shift ;;
    --floor) floor=$2; shift 2 ;;
    *x*) sizes+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N] [--seconds S] [--build DIR] [--heavy | --floor MODE] [WxH ...]" >&2; exit 2 ;;
  esac
done
if [ "$heavy" = 1 ] && [ -n "$floor" ]; then echo "$0: --heavy and --floor exclude each other" >&2; exit 2; fi
[ ${#sizes[@]} -eq 0 ] && sizes=(1920x1080 3840x2160)

if [ ! -x "$build/shell/marbeck" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_SANITIZE=OFF -DMARBECK_TESTS=OFF \
    >/dev/null
  cmake --build "$build" --target marbeck >/dev/null
fi
prog=$(cd "$build/shell" && pwd)/marbeck
label=saver
if [ -n "$floor" ]; then
  [ -x "$build/bench/x11_floor/x11_floor" ] || cmake --build "$build" --target x11_floor >/dev/null
  prog=$(cd "$build/bench/x11_floor" && pwd)/x11_floor
  label="x11_floor $floor"
fi
find_fishtank() { command -v xfishtank || ls /usr/games/xfishtank 2>/dev/null || true; }
fishtank=""
if [ "$heavy" = 0 ]; then
  fishtank=$(find_fishtank)
  if [ -z "$fishtank" ]; then
    echo "installing xfishtank for the measurement" >&2
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y xfishtank >/dev/null 2>&1 || echo "xfishtank could not be installed" >&2
    fishtank=$(find_fishtank)
  fi
fi
ticks_per_second=$(getconf CLK_TCK)

work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run"
mkdir -p "$work/run" && chmod 700 "$work/run"

source tools/measure_common.bash

# Voluntary context switches of all the threads of a process: each is one sleep, so one
# wake-up. Threads that ended meanwhile are not counted.
wakeups() {
  { cat /proc/"$1"/task/*/status 2>/dev/null || true; } | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

seconds_of() { awk -v t="$1" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'; }

# Samples running processes over the same measuring time: "CPU SERVER_CPU WAKEUPS_PER_S" for
# each CLIENT SERVER pair given, in order.
measure() {  # measure CLIENT SERVER [CLIENT SERVER]
  local pids=("$@") before=() after=() i
  for i in "${!pids[@]}"; do before+=("$(cpu_ticks "${pids[$i]}") $(wakeups "${pids[$i]}")"); done
  sleep "$seconds"
  for i in "${!pids[@]}"; do after+=("$(cpu_ticks "${pids[$i]}") $(wakeups "${pids[$i]}")"); done
  local out=""
  for ((i = 0; i < ${#pids[@]}; i += 2)); do
    read -r c0 w0 <<<"${before[$i]}"
    read -r c1 w1 <<<"${after[$i]}"
    read -r s0 _ <<<"${before[$((i + 1))]}"
    read -r s1 _ <<<"${after[$((i + 1))]}"
    out+="$(seconds_of $((c1 - c0))) $(seconds_of $((s1 - s0))) $(awk -v w=$((w1 - w0)) -v s="$seconds" 'BEGIN { printf "%.0f", w / s }') "
  done
  echo "$out"
}

stop() {  # stop PID
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts an Xvfb; sets server_pid and server_display.
start_server() {  # start_server WxH NAME
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display-$2" 2>"$work/xvfb-$2.log" &
  server_pid=$!
  servers+=("$server_pid")
  for _ in $(seq 300); do
    [ -s "$work/display-$2" ] && break
    sleep 0.1
  done
  [ -s "$work/display-$2" ] || measure_fail "Xvfb did not start within 30 s" "$work/xvfb-$2.log"
  server_display=":$(cat "$work/display-$2")"
}

stop_servers() {
  for pid in "${servers[@]}"; do stop "$pid"; done
  servers=()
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

# The SysV shared-memory segments the process has attached, "COUNT, MiB in all"; empty for none.
shared_segment_mib() {  # shared_segment_mib PID
  local range n=0 bytes=0
  for range in $(awk '/SYSV/ { print $1 }' "/proc/$1/maps"); do
    n=$((n + 1)) bytes=$((bytes + 0x${range#*-} - 0x${range%-*}))
  done
  if [ "$n" -gt 0 ]; then awk -v n="$n" -v b="$bytes" 'BEGIN { printf "%d, %.1f MiB", n, b / 1048576 }'; fi
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); $seconds s per measurement"
[ "$heavy" = 0 ] && [ -z "$fishtank" ] && echo "no xfishtank: the saver alone"
# A run too short for xfishtank to be charged any CPU has no ratio ("-"), rather than 0 or inf.
ratio() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { if (c + d > 0) printf "%.2f", (a + b) / (c + d); else printf "-" }'; }
for size in "${sizes[@]}"; do
  : >"$work/results"
  for run in $(seq "$runs"); do
    start_server "$size" saver
    saver_server=$server_pid saver_display=$server_display
    if [ "$run" = 1 ]; then
      shm=$(DISPLAY=$saver_display xdpyinfo -ext MIT-SHM 2>/dev/null | grep -c 'MIT-SHM' || true)
      echo "== $size: MIT-SHM offered: $([ "$shm" -gt 0 ] && echo yes || echo no)"
    fi
    config="$work/config-$run"
    mkdir -p "$config"
    [ "$heavy" = 1 ] && heavy_config "$config"
    trace="$work/trace-$run"
    args=(/s --trace "$trace")
    [ -n "$floor" ] && args=("$floor")
    DISPLAY=$saver_display MARBECK_CONFIG_DIR="$config" MARBECK_TRACE_TICKS=$heavy \
      "$prog" "${args[@]}" >"$work/out" 2>&1 &
    saver=$!
    pairs=("$saver" "$saver_server")
    if [ -n "$fishtank" ]; then
      start_server "$size" fish
      DISPLAY=$server_display "$fishtank" -f 20 -r 0.05 >/dev/null 2>&1 &
      fish=$!
      pairs+=("$fish" "$server_pid")
    fi
    [ -n "$floor" ] || require_started "$saver" "$trace" "$label" "$work/out"
    sleep 1  # past the start-up
    # SysV segments attached: the frames go through shared memory.
    segment=$(shared_segment_mib "$saver" 2>/dev/null || true)
    require_running "$saver" "$label" "$work/out"
    [ -n "$fishtank" ] && require_running "$fish" xfishtank
    read -r saver_cpu server_cpu saver_wake fish_cpu fish_server fish_wake < <(measure "${pairs[@]}")
    require_running "$saver" "$label" "$work/out"
    [ -n "$fishtank" ] && require_running "$fish" xfishtank
    rss=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$saver/status" 2>/dev/null || true)
    stop "$saver"
    [ -n "$fishtank" ] && stop "$fish"
    stop_servers
    line="run $run: $label $saver_cpu s + X $server_cpu s, $saver_wake wake-ups/s"
    if [ -n "$segment" ]; then line+=", shared segments $segment"; else line+=", no shared segment"; fi
    line+=", peak RSS $rss MiB"
    result="$saver_cpu $server_cpu $saver_wake"
    if [ "$heavy" = 1 ]; then
      read -r steps on_time worst < <(lateness "$trace" 50)
      line+=", $steps step intervals: $on_time % within 60 ms, worst $worst ms"
      result+=" $on_time $worst"
    elif [ -n "$fishtank" ]; then
      line+="; xfishtank $fish_cpu s + X $fish_server s, $fish_wake wake-ups/s"
      line+="; ratio $(ratio "$saver_cpu" "$server_cpu" "$fish_cpu" "$fish_server")"
      result+=" $fish_cpu $fish_server $fish_wake"
    fi
    echo "$line"
    echo "$result" >>"$work/results"
  done
  med() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
  summary="median $size: $label $(med 1) s, X $(med 2) s, $(med 3) wake-ups/s"
  if [ "$heavy" = 1 ]; then
    summary+=", saver $(awk -v s="$(med 1)" -v d="$seconds" 'BEGIN { printf "%.1f", 100 * s / d }') % of one core"
    summary+=", $(med 4) % of steps on time, worst $(med 5) ms"
  elif [ -n "$fishtank" ]; then
    summary+="; xfishtank $(med 4) s, X $(med 5) s, $(med 6) wake-ups/s"
    summary+="; ratio $(awk '$4 + $5 > 0 { print ($1 + $2) / ($4 + $5) }' "$work/results" | median |
      awk '{ if ($1 == "-") print; else printf "%.2f", $1 }')"
  fi
  echo "$summary"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
