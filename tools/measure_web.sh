#!/usr/bin/env bash
# The page's figures (docs/PERFORMANCE.md): the size of the program's files, raw and gzipped,
# the first frame's time after the start of the load from a local server, and the main
# thread's share over SECONDS (default 30) of scene at 1920 x 1080, in headless Chromium.
#   tools/measure_web.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh >/dev/null
site=build/web/site
raw=$(cat "$site/marbeck.wasm" "$site/marbeck.js" | wc -c)
packed=$( (gzip -9c "$site/marbeck.wasm"; gzip -9c "$site/marbeck.js") | wc -c)
echo "marbeck.wasm + marbeck.js: $raw bytes, $packed gzipped"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
NODE_PATH=build/web/node/node_modules node tools/measure_web.js "http://127.0.0.1:$port/" "${1:-30}"
