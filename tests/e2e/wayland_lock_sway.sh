#!/usr/bin/env bash
# A password-protected saver on a headless sway 1.7 is a lock: an overlay layer surface on
# every output with the keyboard to itself, and the input inhibitor. The compositor's own
# bindings (another workspace, a terminal), its IPC moving the saver's window away and a
# second output coming and going leave only the saver on screen; keys reach only it, each
# typed by a virtual keyboard of its own (a keymap change every time); the right password
# ends it with 0.
source "$(dirname "$0")/e2e_helpers.bash"

needs sway grim swaymsg wtype python3

opening
chmod 755 "$work"
source "$here/wayland_helpers.bash"
on_exit stop_sway

# Default bindings of sway's own configuration (the first names the first workspace); the
# terminal's stands for any program. An output the saver does not cover shows magenta.
sway_extra="bindsym Mod4+1 workspace number 1
bindsym Mod4+2 workspace number 2
bindsym Mod4+Return exec touch $work/out/terminal-started
output * bg #FF00FF solid_color"
if ! start_sway "$build"; then
  check "sway starts" false
  closing
fi

# The password as the saver's oldest stored form keeps it (the encoding of
# shell/password_encoding.cpp), so that no dialog has to set it first.
encoded() {
  python3 - "$1" <<'EOF'
import sys
t = bytearray(sys.argv[1].upper().encode())
n = len(t)
def mix(b, values):
    for v in values:
        if 0x20 < b ^ v < 0x7F and chr(b ^ v) not in "=[]":
            b ^= v
    return b
t[0] = mix(t[0], [n, 0x2A])
for i in range(1, n):
    t[i] = mix(t[i], [n, i, t[i - 1]])
if n >= 2:
    t[n - 1] = mix(t[n - 1], [n, 0x2A])
    for i in range(n - 2, -1, -1):
        t[i] = mix(t[i], [n, i, t[i + 1]])
print(t.decode())
EOF
}
ini="$work/config/control.ini"
printf '[Screen Saver.Grondels Marbeck]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=%s\r\n' "$(encoded kelp)" >"$ini"
chmod 600 "$ini"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$ini"

trace="$work/out/lock.trace"
spawn_user "$work/bin/marbeck" /s --trace "$trace" >"$work/out/lock.log" 2>&1 &
pid=$!
check "the protected saver starts" wait_for 100 grep -qs scene-start "$trace"
check "it says it covers the outputs and takes all input" \
  grep -q "layer shell and input inhibitor" "$work/out/lock.log"

# Only the saver on screen: the sea over most of the output, none of the background.
only_saver() {  # only_saver NAME [OUTPUT]
  local colour share
  as_user grim ${2:+-o "$2"} "$work/out/$1.png" || return 1
  cp "$work/out/$1.png" "$build/wayland_lock_$1.png"
  read -r colour share <<<"$(dominant "$work/out/$1.png")"
  [ "$colour" = "#33FFCC" ] && [ "$share" -ge 40 ]
}
sleep 1.5
check "the sea covers the output" only_saver start

keys() { as_user wtype "$@" && sleep 0.5; }
no_workspace_2() { ! as_user swaymsg -t get_workspaces | grep -q '"name": "2"'; }
check "sway starts on workspace 1" no_workspace_2
keys -M logo 2 -m logo
check "Super+2 switches to no workspace 2" no_workspace_2
check "and the saver still covers the output" only_saver workspace
keys -M logo -k Return -m logo
check "Super+Return starts no program" test ! -e "$work/out/terminal-started"
check "the saver runs on" running

for command in "move scratchpad" "move to workspace 3" "floating enable, resize set 100 100"; do
  as_user swaymsg "[app_id=marbeck] $command" >/dev/null 2>&1
  check "swaymsg '$command' leaves only the saver" only_saver "${command%% *}"
done

# A second output while the saver runs gets a surface of its own; one that goes away takes
# its surface along.
as_user swaymsg create_output >/dev/null
second_covered() {
  local colour share
  as_user grim -o HEADLESS-2 "$work/out/second.png" 2>/dev/null || return 1
  read -r colour share <<<"$(dominant "$work/out/second.png")"
  [ "$colour" != "#FF00FF" ]
}
check "a new output is covered at once" wait_for 30 second_covered
as_user swaymsg output HEADLESS-2 disable >/dev/null
check "the output going away ends nothing" alive
check "the first output still shows only the saver" only_saver after_output HEADLESS-1

# The keys so far opened the password dialog and typed into it: start again from a fresh one.
keys -k Escape
keys -k space
keys reef
keys -k Return
keys -k Return
check "a wrong password keeps the saver running" running
keys -k space
keys kelp
keys -k Return
check "the right password closes it with 0" finish 0
check "no protocol error or crash was reported" bash -c "! grep -q 'protocol error\|Sanitizer\|runtime error' '$work/out/lock.log'"

closing
