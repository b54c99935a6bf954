#!/usr/bin/env bash
# Builds the page into build/web: index.html, hookstone.js, hookstone.wasm, hookstone.data.
# The libraries are built once into build/web-deps; the sounds come from a native build of
# the synthesizer in build/web-host.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

scripts/web/install-tools.sh
scripts/web/build-deps.sh build/web-deps

cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF >/dev/null
cmake --build build/web-host --target hookstone_sounds -j "$jobs"

emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF \
  -DHOOKSTONE_WEB_DEPS="$root/build/web-deps/prefix" -DHOOKSTONE_WEB_SOUNDS="$root/build/web-host/generated" \
  -DHOOKSTONE_WEB_OUT="$root/build/web" >/dev/null
cmake --build build/web-build -j "$jobs"
du -ch build/web/hookstone.wasm build/web/hookstone.data build/web/hookstone.js | sed 's/^/web: /'
