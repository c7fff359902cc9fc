#!/usr/bin/env bash
# Builds the web game into build-web/app/web/ (index.html, vantel.js,
# vantel.wasm, vantel.data, their .gz twins for servers that send them
# compressed). The libraries are built once and cached (prepare-libs.sh).
#
#   scripts/web/build.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${1:-$ROOT/build-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
PREFIX="$("$ROOT/scripts/web/prepare-libs.sh" | tail -1)"
emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTEL_WEB_PREFIX="$PREFIX" >/dev/null
cmake --build "$BUILD" --parallel "${JOBS:-$(nproc)}"
OUT="$BUILD/app/web"
for f in index.html vantel.js vantel.wasm vantel.data; do
    gzip -9 -n -k -f "$OUT/$f"
done
echo "$OUT"
