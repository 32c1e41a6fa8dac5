#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the game need; with --fuzz
# also clang and its libFuzzer runtime (tools/fuzz.sh); with --web also emscripten, Chromium and
# what tools/web_deps.sh needs to fetch and unpack Debian's sources (the browser build). Does
# nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config python3 clang-format
  libsdl2-dev libsdl2-mixer-dev libbullet-dev nlohmann-json3-dev libglm-dev libstb-dev
  libsqlite3-dev libegl-dev libgles-dev libgl1-mesa-dri fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)

case "${1:-}" in
  "") ;;
  --fuzz)
    PACKAGES+=(clang)
    # libclang_rt.fuzzer comes with libclang-rt-14-dev (clang only recommends it); a clang that
    # already finds it needs nothing more.
    runtime=libclang_rt.fuzzer-$(uname -m).a
    if ! command -v clang++ >/dev/null 2>&1 || [ ! -f "$(clang++ -print-file-name="$runtime")" ]; then
      PACKAGES+=(libclang-rt-14-dev)
    fi
    ;;
  --web)
    # emscripten brings clang, lld, binaryen and node-acorn; dpkg-dev unpacks the sources that
    # apt-get source fetches; python3 serves the page (./run --web); fontTools cuts the fonts the
    # page downloads to what the game's texts use.
    PACKAGES+=(emscripten chromium dpkg-dev python3-fonttools)
    # The browser test installs npm's playwright-core (tools/web_test.sh). A node that brings its
    # own npm (NodeSource's) needs nothing more.
    if ! command -v npm >/dev/null 2>&1; then
      PACKAGES+=(npm)
    fi
    ;;
  *) echo "usage: tools/bootstrap.sh [--fuzz | --web]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
  echo "bootstrap: not root, using sudo"
else
  echo "bootstrap: not root and no sudo; as root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

APT_OPTS=(-o DPkg::Lock::Timeout=600 -q)
"${SUDO[@]}" apt-get "${APT_OPTS[@]}" update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${APT_OPTS[@]}" install -y --no-install-recommends "${missing[@]}"
echo "bootstrap: done"
