# Shared by the end-to-end scripts (sourced, so not a test of its own): running under an X
# server of their own, counting checks, waiting, colours of a picture, and a screen-saver
# daemon of a temporary home. The daemon and dominant() expect $work (a temporary folder).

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
