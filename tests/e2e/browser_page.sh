#!/usr/bin/env bash
# The page in headless Chromium, driven by playwright-core: the scene runs and changes, input
# ends it and brings the overlay, the settings dialog saves into the browser's storage and the
# next scene uses them, a bad URL value is told, and a seeded scene on the virtual clock shows
# the very pixels of the desktop build's headless run. tools/web.sh builds the page (and
# installs what it needs) first; the screenshots stay in build/web/e2e.
source "$(dirname "$0")/e2e_helpers.bash"
opening
root=$(cd "$here/../.." && pwd)
"$root/tools/web.sh" >"$work/web.out" 2>&1 || { tail -30 "$work/web.out"; exit 1; }
site="$root/build/web/site"
shots="$root/build/web/e2e"
mkdir -p "$shots"

# The desktop build's pictures the seeded pages must match: the defaults, and Bubbles 12 as the
# settings dialog saves it.
"$saver" /s --headless --seed 5 --seconds 4 --size 800x600 --screenshot "$work/seed5.png" >"$work/native.out" 2>&1
check "the desktop build's seeded picture is made" test -s "$work/seed5.png"
"$saver" /s --headless --seed 5 --seconds 4 --size 800x600 --bubbles 12 --screenshot "$work/seed5_bubbles12.png" \
  >>"$work/native.out" 2>&1
check "the desktop build's picture with 12 bubbles is made" test -s "$work/seed5_bubbles12.png"

# A free port on the loopback for the page's server.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$work/server.out" 2>&1 &
server=$!
on_exit "kill $server 2>/dev/null"
wait_for 100 python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null

NODE_PATH="$root/build/web/node/node_modules" node "$here/browser_page.js" "http://127.0.0.1:$port/" "$work" "$shots"
check "every check in the browser passes" test $? = 0
closing
