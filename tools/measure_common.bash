# Shared by the measuring scripts in tools/ (sourced, not run): reading a process's CPU time,
# medians, and the checks that stop a measurement of a program that never ran or ended early,
# so that no script reports figures of nothing.

# utime + stime of a process in clock ticks; the command name may hold blanks.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "-" }'; }

# Ends the script with a line and the tail of the program's output.
measure_fail() {  # measure_fail MESSAGE [LOG]
  echo "$0: $1" >&2
  [ -n "${2:-}" ] && [ -s "$2" ] && tail -5 "$2" | sed 's/^/  | /' >&2
  exit 1
}

# Waits up to about 10 s for the traced start of the scene; fails when it never comes or the
# program is gone.
require_started() {  # require_started PID TRACE NAME [LOG]
  local _
  for _ in $(seq 200); do
    grep -qs scene-start "$2" && return 0
    kill -0 "$1" 2>/dev/null || measure_fail "$3 ended before its scene started" "${4:-}"
    sleep 0.05
  done
  measure_fail "$3 did not start its scene within 10 s" "${4:-}"
}

# Fails when the program has ended (it must still run at the end of a measurement). A process
# that has exited but is not reaped yet counts as ended.
require_running() {  # require_running PID NAME [LOG]
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null || true)
  stat=${stat##*) }
  [ -n "$stat" ] && [ "${stat%% *}" != Z ] || measure_fail "$2 ended early, during the measurement" "${3:-}"
}
