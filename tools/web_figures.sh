#!/usr/bin/env bash
# The browser build's figures: download sizes (raw and gzipped), and in headless Chromium the time
# from navigation to the game's "first frame drawn" line and the frame times of the home screen,
# the runner and the first fight (played by clicks and a drag, as the first lesson asks), with
# screenshots in build/web-figures/. Builds nothing: run ./run --web (or the web preset) first.
#   tools/web_figures.sh [--port N]
# playwright-core comes from npm into build/web-tools/ (outside the sources); Chromium is Debian's.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8790
if [ "${1:-}" = "--port" ]; then port=$2; fi
web=build/web
for f in zorblin.html zorblin.js zorblin.wasm zorblin.data; do
  [ -f "$web/$f" ] || { echo "web_figures: $web/$f is missing; build with ./run --web first" >&2; exit 1; }
done

echo "download sizes (bytes, raw / gzip -9):"
for f in zorblin.wasm zorblin.data zorblin.js zorblin.html; do
  printf '  %-13s %9d / %9d\n' "$f" "$(stat -c %s "$web/$f")" "$(gzip -9c "$web/$f" | wc -c)"
done

tools_dir=build/web-tools
if [ ! -d "$tools_dir/node_modules/playwright-core" ]; then
  mkdir -p "$tools_dir"
  npm install --prefix "$tools_dir" --no-save --silent playwright-core >/dev/null
fi
out=build/web-figures
mkdir -p "$out"
tools/serve_web.py --port "$port" --host 127.0.0.1 >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/zorblin.html" && break
  sleep 0.1
done
NODE_PATH=$tools_dir/node_modules node tools/web/figures.js "http://127.0.0.1:$port/zorblin.html" "$out" 270,842 |
  grep -v '^  page:'
echo "screenshots in $out/"
