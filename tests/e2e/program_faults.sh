#!/usr/bin/env bash
# The program's own faults, headless: outputs that cannot be written, a recording target that
# is a device or a FIFO, a profile others may write, the largest cast the profile can hold with
# SIGTERM sent while it runs, and too little memory. Each ends with one line that says why and
# a non-zero code, and no sanitizer report.
source "$(dirname "$0")/e2e_helpers.bash"
opening

says() {  # says PATTERN ARGS...: exit code 1, one line on stderr matching PATTERN, no report
  local pattern=$1
  shift
  "$prog" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "$pattern" "$work/err" && return 0
  echo "  rc=$rc: $(head -c 400 "$work/err")"
  return 1
}
run=(/s --headless --seconds 1)

check "a trace on a full disk" says "cannot write the trace /dev/full: No space left on device" "${run[@]}" --trace /dev/full
check "a screenshot into a missing folder" \
  says "cannot write the screenshot $work/none/s.png: No such file or directory" "${run[@]}" --screenshot "$work/none/s.png"
check "a screenshot on a full disk" says "cannot write the screenshot /dev/full: No space left on device" \
  "${run[@]}" --screenshot /dev/full
mkfifo "$work/fifo"
for target in /dev/null "$work/fifo"; do
  check "--record to $target" says "cannot write the recording $target: it is not a regular file" \
    /s --seconds 1 --record "$target"
done
check "/dev/null is still a device" test -c /dev/null
check "the FIFO is still one" test -p "$work/fifo"

printf '[Screen Saver.Grondels Marbeck]\nSpeed=20\n' >"$MARBECK_CONFIG_DIR/control.ini"
chmod 666 "$MARBECK_CONFIG_DIR/control.ini"
check "a profile anyone may write" says "bad owner or permissions on $MARBECK_CONFIG_DIR/control.ini" "${run[@]}"
check "a profile anyone may write, for the dialog too" \
  says "bad owner or permissions on $MARBECK_CONFIG_DIR/control.ini" /c
chmod 600 "$MARBECK_CONFIG_DIR/control.ini"

# Every count at its most: the hunters then look through 720,000 sprites at every step, and
# a step takes long. SIGTERM still ends it: through the message loop when the step is over
# within the grace (exit code 0), else by the signal itself (143).
{
  echo '[Screen Saver.Grondels Marbeck]'
  for key in Bubbles Blowfish Swordfish Fish Squid Hunters Prey Grondel Pimsy Wobbin Drubble; do echo "$key=65535"; done
} >"$MARBECK_CONFIG_DIR/control.ini"
"$prog" /s --headless --seconds 60 --trace "$work/big.trace" >"$work/big.out" 2>&1 &
pid=$!
check "the largest cast is assembled" wait_for 600 grep -qs scene-start "$work/big.trace"
kill -TERM "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
check "SIGTERM ends it while a step runs" wait_for 100 ended
kill -KILL "$pid" 2>/dev/null
wait "$pid"
rc=$?
check "ended cleanly or by the signal" test $rc -eq 0 -o $rc -eq 143
check "no sanitizer report" bash -c "! grep -q 'Sanitizer\|runtime error' '$work/big.out'"
rm "$MARBECK_CONFIG_DIR/control.ini"

# A sanitized program reserves far more address space than any limit worth setting.
# (ldd's whole output first: grep -q would end the pipe early, which pipefail counts as failure)
libraries=$(ldd "$prog")
if ! grep -q 'libasan\|libubsan' <<<"$libraries"; then
  # The least address space (in steps of 4 MiB) in which a tiny scene runs: a full-HD one, whose
  # screen alone needs more than that step, cannot have it.
  limit=""
  for kib in $(seq 16384 4096 262144); do
    if (ulimit -v "$kib" && "$prog" "${run[@]}" --size 64x48 >/dev/null 2>&1); then
      limit=$kib
      break
    fi
  done
  low_memory() { (ulimit -v "$limit" && says "^marbeck: out of memory: " "$@"); }
  check "a tiny scene runs in some address space" test -n "$limit"
  check "too little memory" low_memory "${run[@]}" --size 1920x1080
fi

closing
