#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten, from Debian's own source packages
# (emscripten's ports would download them, and nothing is downloaded here). Each library is
# built once into build/web-deps/prefix; a stamp marks it done, so later runs skip it.
#   scripts/web/build-deps.sh [BUILD_DIR]   (default: build/web-deps)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
deps=$(realpath -m "${1:-$root/build/web-deps}")
src=$deps/src
prefix=$deps/prefix
work=$deps/build
jobs=${WEB_DEPS_JOBS:-4}
# emscripten's JavaScript tools find their modules through Debian's node path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$src" "$prefix/include" "$prefix/lib" "$work"

# Debian source package for each library, and the folder dpkg-source unpacks it into.
declare -A package=(
  [sdl2]=libsdl2 [freetype]=freetype [sdl2_image]=libsdl2-image [sdl2_mixer]=libsdl2-mixer
  [sdl2_ttf]=libsdl2-ttf [box2d]=box2d [sqlite]=sqlite3
)
order=(sdl2 freetype sdl2_image sdl2_mixer sdl2_ttf box2d sqlite)

sourceDir() { find "$src" -mindepth 1 -maxdepth 1 -type d -name "${package[$1]}-[0-9]*" | sort | tail -n 1; }

fetch() {
  local lib=$1
  [ -n "$(sourceDir "$lib")" ] && return 0
  "$root/scripts/web/add-deb-src.sh"
  echo "web-deps: apt-get source ${package[$lib]}"
  (cd "$src" && apt-get source -qq "${package[$lib]}" >/dev/null)
  [ -n "$(sourceDir "$lib")" ] || { echo "web-deps: apt-get source ${package[$lib]} unpacked nothing" >&2; exit 1; }
}

# Library-specific CMake options: static, no samples or tests, only the bundled decoders.
optionsFor() {
  case $1 in
  sdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
  freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON ;;
  sdl2_image) echo -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_PNG_SAVE=OFF ;;
  sdl2_mixer) echo -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF ;;
  sdl2_ttf) echo -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
  box2d) echo -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF ;;
  esac
}

buildWithCmake() {
  local lib=$1 dir
  dir=$(sourceDir "$lib")
  # shellcheck disable=SC2046
  emcmake cmake -S "$dir" -B "$work/$lib" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW $(optionsFor "$lib") >"$work/$lib.log" 2>&1 ||
    { tail -n 30 "$work/$lib.log" >&2; exit 1; }
  cmake --build "$work/$lib" -j "$jobs" >>"$work/$lib.log" 2>&1 || { tail -n 30 "$work/$lib.log" >&2; exit 1; }
  cmake --install "$work/$lib" >>"$work/$lib.log" 2>&1 || { tail -n 30 "$work/$lib.log" >&2; exit 1; }
}

# SQLite: the amalgamation is made from the source tree with host tools, then compiled once.
buildSqlite() {
  local dir host
  dir=$(sourceDir sqlite)
  host=$work/sqlite-host
  mkdir -p "$host"
  (cd "$host" && "$dir/configure" --disable-tcl >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1) ||
    { tail -n 30 "$work/sqlite.log" >&2; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$host/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$host/sqlite3.h" "$host/sqlite3ext.h" "$prefix/include/"
}

for lib in "${order[@]}"; do
  stamp=$prefix/.$lib.done
  [ -f "$stamp" ] && continue
  fetch "$lib"
  echo "web-deps: building $lib"
  if [ "$lib" = sqlite ]; then buildSqlite; else buildWithCmake "$lib"; fi
  touch "$stamp"
done

# Header-only libraries come from the machine's Debian packages, copied so that the browser
# build never reads the host's /usr/include.
for header in nlohmann glm; do
  [ -d "$prefix/include/$header" ] || cp -r "/usr/include/$header" "$prefix/include/"
done
echo "web-deps: ready in $prefix"
