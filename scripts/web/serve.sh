#!/usr/bin/env bash
# Builds the web game and the score server, and serves both from one
# address: the game at /play/, the top-score table at /, the API at /api/.
#
#   scripts/web/serve.sh [PORT]        (default 8080; Ctrl+C stops it)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/common.sh"
ensure_packages
PORT="${1:-8080}"
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
WEB="$("$ROOT/scripts/web/build.sh" | tail -1)"
mkdir -p "$ROOT/build-web/scores"
echo "Open http://127.0.0.1:$PORT/play/ (the top-score table is at http://127.0.0.1:$PORT/)"
exec "$ROOT/build/server/vantel-score-server" --port "$PORT" --db "$ROOT/build-web/scores/scores.db" --web-game "$WEB"
