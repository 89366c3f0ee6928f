#!/usr/bin/env bash
# Builds the page into build/web/site: the program compiled to WebAssembly with the browser
# driver, and the page around it. Installs what is missing first: Debian's emscripten and
# chromium (the browser the tests drive), and npm's playwright-core in build/web/node.
#   tools/web.sh            build
#   tools/web.sh --serve    build, then serve it on http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
case "${1:-}" in
  --serve) serve=1 ;;
  "") ;;
  *) echo "usage: tools/web.sh [--serve]" >&2; exit 2 ;;
esac

tools/deps.sh
missing=()
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from elsewhere than Debian, with an npm of its own.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

web=build/web
# The browser tests' driver, without a browser of its own: they use Debian's chromium.
if [ ! -d "$web/node/node_modules/playwright-core" ]; then
  mkdir -p "$web/node"
  npm install --prefix "$web/node" --no-audit --no-fund --silent playwright-core@1.66.1
fi

# The tools run on this machine: the resource table and the glyphs and icons for the page.
host=$web/host
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF >/dev/null
cmake --build "$host" -j "$(nproc)" --target resources/module_resources.cpp prerendered_tables

# Emscripten's optimiser finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$web/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBECK_TESTS=OFF -DMARBECK_BENCH=OFF \
  -DMARBECK_HOST_BUILD="$PWD/$host" >/dev/null
cmake --build "$web/wasm" -j "$(nproc)" --target marbeck_page
rm -rf "$web/site"
cp -r "$web/wasm/web/site" "$web/site"
echo "The page: $web/site"

if [ "$serve" -eq 1 ]; then
  echo "Serving it on http://127.0.0.1:8000/ (Ctrl+C ends)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$web/site"
fi
