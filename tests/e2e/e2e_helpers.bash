# Shared by the end-to-end scripts, which source it first with the build folder as their
# argument (`source "$(dirname "$0")/e2e_helpers.bash"`; it is not a test of its own). It sets
# the strict mode, $build, $here, $prog (the saver, unless the script names another program),
# the sanitizers' suppressions and the silent audio driver. Then `opening` gives the script its
# X server and $work, `start` and `finish` run the program under test, `check` counts the
# checks and `closing` ends the script with their tally.
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
saver="$build/shell/marbeck"
prog=$saver
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../../tools/lsan.supp:print_suppressions=0}"
export SDL_AUDIODRIVER=dummy

# needs TOOL...: ends the script as one failed check unless every TOOL is installed.
needs() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed (tools/deps.sh installs it)"
      echo "0 passed, 1 failed"
      exit 1
    fi
  done
}

# opening [XVFB_ARGS]: with XVFB_ARGS, re-runs the script under an X server of its own; then
# $work, a temporary folder removed at exit (kept with KEEP_WORK=1), holding the saver's
# private configuration and runtime folders.
opening() {
  if [ -n "${1:-}" ]; then under_xvfb "$1" "$0" "$build"; fi
  work=$(mktemp -d)
  trap run_exit_steps EXIT
  private_folders
}

# on_exit COMMAND: run at exit, before $work goes (the last one given first).
exit_steps=()
on_exit() { exit_steps=("$1" "${exit_steps[@]}"); }
# Starts openbox (its pid in $wm, stopped at exit) and returns once it manages the screen: a
# fixed second was not always enough on a loaded machine.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  wm=$!
  on_exit "kill $wm 2>/dev/null"
  wait_for 100 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}
run_exit_steps() {
  local step
  for step in "${exit_steps[@]}"; do eval "$step"; done
  stop_daemon
  if [ -n "${KEEP_WORK:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

# closing: the tally of the checks; the script fails unless all passed.
closing() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

# Re-runs the calling script under a fresh Xvfb on a free display unless it runs under one.
# Without -noreset the server starts over whenever its last client leaves, and a program that
# connects in that moment is refused: between two runs of the saver, nobody else is connected.
under_xvfb() {  # under_xvfb XVFB_ARGS SCRIPT ARGS...
  if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "$1 -noreset" bash "${@:2}"
  fi
}

# The saver's configuration and runtime folders inside $work, so a test never touches the
# user's settings or another saver's lock.
private_folders() {
  export MARBECK_CONFIG_DIR="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$MARBECK_CONFIG_DIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# The colour of one pixel of a picture.
pixel() {  # pixel FILE X Y -> #RRGGBB
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr a-f A-F
}

# The commonest colour of a rectangle: what shows behind whatever sprites pass over it.
commonest() {  # commonest FILE WxH+X+Y -> #RRGGBB
  convert "$1" -crop "$2" -depth 8 -format %c histogram:info:- | sort -rn | head -1 |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr a-f A-F
}

passed=0
failed=0
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

# The program under test, one at a time in the background: $pid, its output in $out (and
# $work/NAME.err for a program other than the saver), the saver's trace in $trace.
launch() {  # launch NAME ARGS...
  local name=$1
  shift
  out="$work/$name.out"
  if [ "$prog" = "$saver" ]; then
    trace="$work/$name.trace"
    "$prog" "$@" --trace "$trace" >"$out" 2>&1 &
  else
    "$prog" "$@" >"$out" 2>"$work/$name.err" &
  fi
  pid=$!
}
# Ready: the saver's scene has started; another program has said "ready".
ready() {
  if [ "$prog" = "$saver" ]; then grep -qs scene-start "$trace"; else grep -qs ready "$out"; fi
}
# start NAME ARGS...: launch, true once the program is ready; false when it ends before or
# is not ready within 15 seconds.
start() {
  launch "$@"
  for _ in $(seq 300); do
    ready && return 0
    running || break
    sleep 0.05
  done
  ready && running
}
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
# alive: still running a moment later.
alive() { sleep 0.7; running; }
# finish [CODE]: waits up to 30 seconds (the sanitizers' leak check at exit can take seconds
# on a loaded machine) for the program to end by itself, then kills it; true when it ended
# with CODE, 0 unless given. $code keeps how it ended: its exit status, or "killed".
finish() {
  if wait_for 300 ended; then
    wait "$pid"
    code=$?
  else
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    code=killed
  fi
  test "$code" = "${1:-0}"
}
no_sanitizer_report() { ! grep -qE "Sanitizer|runtime error" "$1"; }

wait_for() {  # wait_for TRIES COMMAND...: true once COMMAND succeeds, tried every 0.1 s
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The most frequent colour of a picture (of a region when given) and its share in percent.
dominant() {  # dominant FILE [GEOMETRY] -> "#RRGGBB PERCENT"
  local file=$1
  if [ -n "${2:-}" ]; then
    convert "$1" -crop "$2" +repage "$work/crop.png"
    file="$work/crop.png"
  fi
  local total
  total=$(identify -format '%[fx:w*h]' "$file")
  convert "$file" -format %c histogram:info:- | sort -rn | head -1 |
    awk -v total="$total" '{ for (i = 1; i <= NF; i++) if ($i ~ /^#/) c = $i; printf "%s %d\n", toupper(c), $1 * 100 / total }'
}

# The daemon refuses to run display modules as root: it then runs as nobody. Its home selects
# only the one program line given, without locking, fading or the splash. Whatever the savers
# it starts must read (the program, the sanitizers' suppressions) has to be readable by that
# user: keep it under $work.
daemon_pid=""
start_daemon() {  # start_daemon PROGRAM_LINE [PATH_FRONT]: true once the daemon answers
  daemon_home="$work/home"
  daemon_path="${2:+$2:}$PATH"
  mkdir -p "$daemon_home/config"
  daemon_lsan=${LSAN_OPTIONS:-}
  local suppressions="" option
  IFS=: read -ra options <<<"$daemon_lsan"
  for option in "${options[@]}"; do
    [[ $option == suppressions=* ]] && suppressions=${option#suppressions=}
  done
  if [ -n "$suppressions" ] && [ -r "$suppressions" ]; then
    cp "$suppressions" "$work/lsan.supp"
    chmod 644 "$work/lsan.supp"
    daemon_lsan=${daemon_lsan/"$suppressions"/"$work/lsan.supp"}
  fi
  as_daemon_user=()
  if [ "$(id -u)" -eq 0 ]; then
    as_daemon_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown -R nobody:nogroup "$daemon_home"
  fi
  cat >"$daemon_home/.xscreensaver" <<END
timeout:	0:30:00
cycle:	0:00:00
lock:	False
fade:	False
unfade:	False
splash:	False
dpmsEnabled:	False
mode:	one
selected:	0
programs:	\\
  $1 \\n\\

END
  daemon xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
  daemon_pid=$!
  wait_for 50 daemon_answers
}
daemon() {
  "${as_daemon_user[@]}" env HOME="$daemon_home" MARBECK_CONFIG_DIR="$daemon_home/config" PATH="$daemon_path" \
    LSAN_OPTIONS="$daemon_lsan" "$@"
}
daemon_answers() { daemon xscreensaver-command -time >/dev/null 2>&1; }
stop_daemon() {
  [ -n "$daemon_pid" ] || return 0
  kill "$daemon_pid" 2>/dev/null
  wait "$daemon_pid" 2>/dev/null
  daemon_pid=""
}
