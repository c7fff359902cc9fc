#!/usr/bin/env bash
# Builds the web game and drives it in headless Chromium (tests/web).
#
#   scripts/web/test.sh [NATIVE_BUILD_DIR]
#
# With a native build holding the score server, the game is also served by
# that server and publishes a name to it. puppeteer-core comes from the npm
# registry once and is kept outside the clone, keyed by the lock file.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
NATIVE="${1:-$ROOT/build}"
CACHE="${VANTEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantel-web}"
WEB="$("$ROOT/scripts/web/build.sh" | tail -1)"

NODE_DIR="$CACHE/node-$(sha256sum "$ROOT/tests/web/package-lock.json" | cut -c1-16)"
if [ ! -f "$NODE_DIR/.complete" ]; then
    rm -rf "$NODE_DIR" && mkdir -p "$NODE_DIR"
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$NODE_DIR/"
    (cd "$NODE_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --silent --no-audit --no-fund)
    touch "$NODE_DIR/.complete"
fi
ARTIFACTS="$ROOT/build-web/artifacts"
NODE_PATH="$NODE_DIR/node_modules" node "$ROOT/tests/web/browser-e2e.js" "$WEB" "$ARTIFACTS"
