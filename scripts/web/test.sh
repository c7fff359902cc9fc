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

# npm comes with some Node.js builds and is a package of its own in Debian's.
if ! command -v npm >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    else
        echo "npm is missing. Install it with:  sudo apt-get install -y npm" >&2
        exit 1
    fi
fi
NODE_DIR="$CACHE/node-$(sha256sum "$ROOT/tests/web/package-lock.json" | cut -c1-16)"
if [ ! -f "$NODE_DIR/.complete" ]; then
    rm -rf "$NODE_DIR" && mkdir -p "$NODE_DIR"
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$NODE_DIR/"
    (cd "$NODE_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --silent --no-audit --no-fund)
    touch "$NODE_DIR/.complete"
fi
ARTIFACTS="$ROOT/build-web/artifacts"
SERVER_EXE="$NATIVE/server/vantel-score-server"
if [ ! -x "$SERVER_EXE" ]; then
    echo "== browser tests (no score server in $NATIVE: the game's files are served by the test)"
    NODE_PATH="$NODE_DIR/node_modules" node "$ROOT/tests/web/browser-e2e.js" "$WEB" "$ARTIFACTS"
    exit
fi
# The score server serves the game, its API and its table from one origin.
RUN="$(mktemp -d)"
trap 'kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null; rm -rf "$RUN"' EXIT
"$SERVER_EXE" --port 0 --db "$RUN/scores.db" --log "$RUN/server.log" --web-game "$WEB" >"$RUN/listening" 2>"$RUN/stderr" &
SERVER_PID=$!
for _ in $(seq 100); do grep -q "listening on" "$RUN/listening" 2>/dev/null && break; sleep 0.1; done
URL="$(sed -n 's/^listening on //p' "$RUN/listening")"
[ -n "$URL" ] || { echo "the score server did not start:" >&2; cat "$RUN/stderr" >&2; exit 1; }
echo "== browser tests against the score server at $URL"
NODE_PATH="$NODE_DIR/node_modules" node "$ROOT/tests/web/browser-e2e.js" "$WEB" "$ARTIFACTS" "$URL"
