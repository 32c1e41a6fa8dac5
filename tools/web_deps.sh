#!/usr/bin/env bash
# Builds the libraries the browser build links, with emscripten, from Debian's own sources:
#   SDL2 (static, no threads), SDL2_mixer (WAVE only), Bullet's collision and linear-math
#   libraries, and stb's truetype and PNG writer as one compiled unit (Debian's stb is headers
#   plus a host library); the header-only JSON and maths libraries are copied beside them; and
#   the two DejaVu faces cut to the Unicode blocks the game's texts use (fontTools).
# Everything goes under build/web-deps/ (WEB_DEPS_DIR to move it): src/ holds the unpacked
# sources, prefix/ the installed headers and libraries that the web preset points CMake at.
# Each library leaves a stamp when it is installed, so a second run only checks the stamps.
#   tools/web_deps.sh           build what is missing
#   tools/web_deps.sh --clean   forget every built library first (the sources stay)
# Needs emscripten (emcmake, emcc, emar), dpkg-dev and Debian's python3-fonttools:
# tools/bootstrap.sh --web installs them.
# apt-get source needs a deb-src entry; when there is none, one is added beside Debian's
# debian.sources (as root, or through sudo) for the same suites.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${WEB_DEPS_DIR:-$root/build/web-deps}
src=$deps/src
prefix=$deps/prefix
stamps=$deps/stamps

case "${1:-}" in
  "") ;;
  --clean) rm -rf "$prefix" "$stamps" "$deps"/build ;;
  *) echo "usage: tools/web_deps.sh [--clean]" >&2; exit 2 ;;
esac

for tool in emcmake emcc emar cmake ninja; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "web_deps: $tool not found; run tools/bootstrap.sh --web" >&2
    exit 1
  fi
done
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$stamps"

# Emscripten builds its own system libraries on first use into its cache. Debian's cache lives
# in /usr/share/emscripten/cache, which only root may write; anyone else gets a copy of it in the
# build tree.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=$deps/em-cache
  [ -d "$EM_CACHE" ] || cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else
    echo "web_deps: not root and no sudo; as root, run: $*" >&2
    exit 1
  fi
}

# One deb-src entry per suite of Debian's own list, in a file of its own.
ensure_deb_src() {
  local lists
  lists=$(find /etc/apt/sources.list.d -maxdepth 1 \( -name '*.sources' -o -name '*.list' \) 2>/dev/null || true)
  # shellcheck disable=SC2086
  if { [ -n "$lists" ] && grep -qs '^Types:.*deb-src\|^deb-src' $lists; } || grep -qs '^deb-src' /etc/apt/sources.list; then
    return
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$list" ]; then
    echo "web_deps: no deb-src entry and no $list to copy it from; add a deb-src line for Debian" >&2
    exit 1
  fi
  echo "web_deps: adding deb-src entries (/etc/apt/sources.list.d/zorblin-deb-src.sources)" >&2
  sed 's/^Types:.*/Types: deb-src/' "$list" | as_root tee /etc/apt/sources.list.d/zorblin-deb-src.sources >/dev/null
  as_root apt-get -o DPkg::Lock::Timeout=600 -q update >&2
}

# fetch <source package> <folder glob>: unpacks the package's source once, prints its folder.
fetch() {
  local package=$1 glob=$2 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$glob" | head -n 1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    echo "web_deps: fetching the source of $package" >&2
    (cd "$src" && apt-get -q source "$package" >&2)
    dir=$(find "$src" -maxdepth 1 -type d -name "$glob" | head -n 1)
    if [ -z "$dir" ]; then
      echo "web_deps: apt-get source $package left no $glob folder in $src" >&2
      exit 1
    fi
  fi
  echo "$dir"
}

# cmake_build <name> <source folder> [cmake options...]: configures, builds and installs into the
# prefix with emscripten's toolchain.
cmake_build() {
  local name=$1 dir=$2
  shift 2
  local build=$deps/build/$name
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$deps/$name.log" 2>&1 ||
    { tail -n 30 "$deps/$name.log" >&2; echo "web_deps: configuring $name failed ($deps/$name.log)" >&2; exit 1; }
  cmake --build "$build" -j "${WEB_DEPS_JOBS:-6}" >>"$deps/$name.log" 2>&1 &&
    cmake --install "$build" >>"$deps/$name.log" 2>&1 ||
    { tail -n 30 "$deps/$name.log" >&2; echo "web_deps: building $name failed ($deps/$name.log)" >&2; exit 1; }
}

built() { [ -f "$stamps/$1" ]; }
done_with() { echo "web_deps: $1 ready"; touch "$stamps/$1"; }

if ! built sdl2; then
  dir=$(fetch libsdl2 'libsdl2-2*')
  cmake_build sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
  done_with sdl2
fi

if ! built sdl2_mixer; then
  dir=$(fetch libsdl2-mixer 'libsdl2-mixer-2*')
  # The game's sounds are synthesised clips; the mixer needs no decoder beyond WAVE.
  cmake_build sdl2_mixer "$dir" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_with sdl2_mixer
fi

if ! built bullet; then
  dir=$(fetch bullet 'bullet-[0-9]*')
  # Only the collision library and its maths: the game steps no Bullet dynamics.
  cmake_build bullet "$dir" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF
  done_with bullet
fi

if ! built stb; then
  # Debian's stb headers carry their implementations; one unit compiles the two the game uses.
  mkdir -p "$deps/build/stb" "$prefix/include/stb"
  cat >"$deps/build/stb/stb_impl.c" <<'EOF'
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>
EOF
  emcc -O2 -I/usr/include/stb -c "$deps/build/stb/stb_impl.c" -o "$deps/build/stb/stb_impl.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$deps/build/stb/stb_impl.o"
  cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  done_with stb
fi

if ! built headers; then
  # The header-only libraries are Debian's own (nlohmann-json3-dev, libglm-dev), copied so that
  # the browser build never sees the host's /usr/include.
  for dir in /usr/include/nlohmann /usr/include/glm; do
    if [ ! -d "$dir" ]; then
      echo "web_deps: $dir is missing; run tools/bootstrap.sh" >&2
      exit 1
    fi
    rm -rf "$prefix/include/$(basename "$dir")"
    cp -r "$dir" "$prefix/include/"
  done
  done_with headers
fi

if ! built fonts; then
  # The page downloads the faces before the game starts. The game's texts are ASCII and a few
  # symbols (the settings gear), so the faces keep Latin-1 and Latin Extended-A, punctuation,
  # currency, letterlike symbols, arrows, maths, geometric shapes, miscellaneous symbols and
  # dingbats: a quarter of their size. A character outside these blocks shows as the missing
  # glyph in the browser only (docs/architecture.md, "The browser build").
  # Debian's python3 by path: the fontTools module is Debian's package, not a pip one.
  blocks=U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF
  blocks=$blocks,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+FFFD
  mkdir -p "$prefix/share/fonts" "$deps/build/fonts"
  for face in DejaVuSans DejaVuSans-Bold; do
    if ! /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$face.ttf" \
        --unicodes="$blocks" --legacy-kern --no-hinting --output-file="$prefix/share/fonts/$face.ttf" \
        2>"$deps/build/fonts/$face.log"; then
      cat "$deps/build/fonts/$face.log" >&2
      echo "web_deps: cutting $face failed (python3-fonttools and fonts-dejavu-core: tools/bootstrap.sh --web)" >&2
      exit 1
    fi
  done
  done_with fonts
fi

echo "web_deps: everything is in $prefix"
