#!/usr/bin/env bash
# The long run: saver mode on the headless screen and its virtual clock for SECONDS of scene
# time (default 86400, a whole day), once with the default cast and once with a comic strip
# every 5 seconds, each with its --trace. Then, from each trace and the program's output:
#  - the run ended by itself with exit code 0 and no sanitizer report;
#  - the live graphics objects, memory blocks and windows (the trace's minute "stats" lines)
#    grow no further once the kinds' picture caches are filled (after the first hour, or the
#    first half of a shorter run), and the resident size grows by at most RSS_GROWTH_KIB
#    (default 4096) over the same span;
#  - every kind of event, and every kind of sprite entering, that the run showed at all still
#    happens in its last hour (the last half of a shorter run).
# Prints one summary line per run and exits non-zero when a check fails.
#
#   tools/soak.sh [--build DIR] [--seconds N] [--seed N] [--out DIR]
#
# DIR is a build tree holding shell/marbeck (default build/soak, a release build made here).
# --seed fixes the random generator, so that a short run checks the same scene every time.
# Traces and outputs stay in --out (default a new temporary folder, printed). Under the
# address sanitizer the resident size grows with its quarantine of freed memory: give
# RSS_GROWTH_KIB room for that there.
set -euo pipefail
cd "$(dirname "$0")/.."

build=
seconds=86400
out=
seed=()
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=(--seed "$2"); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [--build DIR] [--seconds N] [--seed N] [--out DIR]" >&2; exit 2 ;;
  esac
done
[[ $seconds =~ ^[0-9]+$ && $seconds -ge 120 ]] || { echo "soak: --seconds needs at least 120" >&2; exit 2; }
if [ -z "$build" ]; then
  build=build/soak
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF >/dev/null
  cmake --build "$build" --target marbeck >/dev/null
fi
prog=$(cd "$build" && pwd)/shell/marbeck
[ -x "$prog" ] || { echo "soak: no program $prog" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d /tmp/marbeck-soak-XXXXXX)
mkdir -p "$out"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}"
export SDL_AUDIODRIVER=dummy

window_ms=3600000
[ $((seconds * 1000 / 2)) -lt $window_ms ] && window_ms=$((seconds * 1000 / 2))
rss_growth_kib=${RSS_GROWTH_KIB:-4096}

# check_trace NAME: the checks above on $out/NAME.trace; prints the summary line.
check_trace() {
  awk -v name="$1" -v total=$((seconds * 1000)) -v window="$window_ms" -v rssGrowth="$rss_growth_kib" '
    function num(key,   m) { return match($0, "\"" key "\":-?[0-9]+") ? substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 3) + 0 : -1 }
    function str(key) { return match($0, "\"" key "\":\"[^\"]*\"") ? substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 5) : "" }
    {
      t = num("t"); ev = str("event")
      if (ev == "stats") {
        n++; gdi = num("gdi"); glob = num("global"); win = num("windows"); rss = num("rss_kib")
        if (n == 1) { gdi1 = gdi; glob1 = glob; win1 = win; rss1 = rss }
        if (t <= window) {
          rssW = rss
          if (gdi > gdiW) gdiW = gdi
          if (glob > globW) globW = glob
          if (win > winW) winW = win
        } else {
          if (gdi > gdiLate) gdiLate = gdi
          if (glob > globLate) globLate = glob
          if (win > winLate) winLate = win
        }
        next
      }
      if (ev == "scene-start" || ev == "settings" || ev == "scene-end" || ev == "anchor" || ev == "close") next
      key = ev == "enter" ? "enter:" str("kind") : ev
      seen[key]++
      if (t >= total - window) late[key]++
    }
    END {
      bad = ""
      if (n < 2) bad = bad " no-stats"
      if (gdiLate > gdiW) bad = bad " gdi-grew"
      if (globLate > globW) bad = bad " global-grew"
      if (winLate > winW) bad = bad " windows-grew"
      if (rss - rssW > rssGrowth) bad = bad " rss-grew"
      kinds = 0; missing = ""
      for (k in seen) { kinds++; if (!(k in late)) missing = missing " " k }
      if (missing != "") bad = bad " quiet-at-the-end:" missing
      printf "%s: %d stats lines; gdi %d, at most %d in the first %d min, %d at the end; global %d -> %d -> %d; windows %d -> %d -> %d; rss KiB %d -> %d -> %d; %d kinds of event, all in the last %d min%s\n",
        name, n, gdi1, gdiW, window / 60000, gdi, glob1, globW, glob, win1, winW, win, rss1, rssW, rss, kinds, window / 60000,
        bad == "" ? "" : "; FAILED:" bad
      exit bad != ""
    }' "$out/$1.trace"
}

run() {  # run NAME PROFILE; the status tells whether every check passed
  local name=$1 config="$out/$1.config"
  mkdir -p "$config"
  printf '%s' "$2" >"$config/control.ini"
  local begin=$SECONDS code=0 failed=0
  MARBECK_CONFIG_DIR=$config "$prog" /s --headless --seconds "$seconds" "${seed[@]}" --trace "$out/$name.trace" \
    >"$out/$name.out" 2>&1 || code=$?
  echo "$name: $seconds s of scene in $((SECONDS - begin)) s, exit code $code"
  if [ "$code" -ne 0 ]; then failed=1; fi
  if grep -qE "Sanitizer|runtime error" "$out/$name.out"; then
    echo "$name: FAILED: sanitizer report in $out/$name.out"
    failed=1
  fi
  check_trace "$name" || failed=1
  return $failed
}

# The two runs side by side: two cores for a while.
run default "" &
default=$!
run comics $'[Screen Saver.Grondels Marbeck]\nStrip Delay=5\n' &
comics=$!
failed=0
wait $default || failed=1
wait $comics || failed=1
echo "traces and outputs in $out"
exit $failed
