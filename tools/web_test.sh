#!/usr/bin/env bash
# The browser test: builds the browser version when it is missing or older than the sources
# (tools/web_deps.sh, then the web preset), installs npm's playwright-core from
# tests/web/package-lock.json into build/web-test/node (never into the source tree), and runs
# tests/web/play.mjs, which serves build/web/ on a local port and plays the first level in
# headless Chromium on a phone-sized touch screen. Screenshots and figures.json land in
# build/web-test/. Exit code: 0 when every check passed.
#   tools/web_test.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
case "${1:-}" in
  "") ;;
  --no-build) build=0 ;;
  *) echo "usage: tools/web_test.sh [--no-build]" >&2; exit 2 ;;
esac

web=build/web
out=build/web-test
node_dir=$out/node
if [ "$build" = 1 ]; then
  tools/web_deps.sh
  [ -f "$web/CMakeCache.txt" ] || cmake --preset web
  cmake --build --preset web -j"${ZG_JOBS:-6}"
fi
for file in zorblin.html zorblin.js zorblin.wasm zorblin.data; do
  if [ ! -f "$web/$file" ]; then
    echo "web-test: $web/$file is missing; build the browser version first (cmake --preset web)" >&2
    exit 1
  fi
done

command -v node >/dev/null || { echo "web-test: node is missing (tools/bootstrap.sh --web)" >&2; exit 1; }
mkdir -p "$node_dir"
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp tests/web/*.mjs "$node_dir/"
rm -f "$out"/*.png
exec node "$node_dir/play.mjs" "$web" "$out"
