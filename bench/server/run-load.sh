#!/usr/bin/env bash
# Load test of the score server on loopback: starts a redis-server and the
# score server (SQLite, then Redis storage) in a temp folder, runs the load
# driver against each, stops everything.
#
# Usage: bench/server/run-load.sh BUILD_DIR [CLIENTS [SECONDS]]
#   defaults: 200 clients for 30 s, 80 % top-table requests, the rest name
#   changes; GAME_PERCENT=10 makes 10 % of the requests game records
#   (whole games the server replays, and the seed requests they need) in
#   place of name changes. Everything stays on 127.0.0.1 and a unix
#   socket; each run is bounded by the driver's own limits and by timeout.
set -euo pipefail

BUILD="${1:?usage: run-load.sh BUILD_DIR [CLIENTS [SECONDS]]}"
CLIENTS="${2:-200}"
SECONDS_RUN="${3:-30}"
GAME_PERCENT="${GAME_PERCENT:-0}"
SERVER="$BUILD/server/vantel-score-server"
DRIVER="$BUILD/bench/server/vantel-score-load"
source "$(dirname "$0")/common.sh"
bench_require "$SERVER" "$DRIVER"
bench_work load
bench_redis

status=0
for storage in sqlite redis; do
    if [ "$storage" = sqlite ]; then
        bench_server sqlite ${SERVER_THREADS:+--threads "$SERVER_THREADS"} --storage sqlite --db "$WORK/scores.db"
    else
        bench_server redis ${SERVER_THREADS:+--threads "$SERVER_THREADS"} --storage redis --redis "$WORK/redis.sock"
    fi
    timeout $((SECONDS_RUN + 60)) "$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" \
        --seconds "$SECONDS_RUN" --game-percent "$GAME_PERCENT" --label "$storage" || status=1
    echo "  request log lines: $(wc -l <"$WORK/$storage-requests.log")"
done
exit "$status"
