#!/usr/bin/env bash
# Own rank at a large table: fills an SQLite file and a redis-server (unix
# socket) with PLAYERS players (default 1,000,000), times the own-rank read
# on both stores directly, then starts the score server on each and runs
# CLIENTS clients (default 16) asking for the bottom-ranked player's table
# line over HTTP for SECONDS (default 20) without pause (the server at
# saturation), then 4 clients at a steady pace (latency without queueing),
# and the usual mixed load beside them for comparison.
#
# Usage: bench/server/run-million.sh BUILD_DIR [PLAYERS [CLIENTS [SECONDS]]]
set -euo pipefail

BUILD="${1:?usage: run-million.sh BUILD_DIR [PLAYERS [CLIENTS [SECONDS]]]}"
PLAYERS="${2:-1000000}"
CLIENTS="${3:-16}"
SECONDS_RUN="${4:-20}"
SERVER="$BUILD/server/vantel-score-server"
DRIVER="$BUILD/bench/server/vantel-score-load"
FILL="$BUILD/bench/server/vantel-score-million"
source "$(dirname "$0")/common.sh"
bench_require "$SERVER" "$DRIVER" "$FILL"
bench_work million
bench_redis

"$FILL" --players "$PLAYERS" --sqlite "$WORK/scores.db" --redis "$WORK/redis.sock" | tee "$WORK/fill.txt"
BOTTOM_SQLITE="$(sed -n 's/^bottom sqlite //p' "$WORK/fill.txt")"
BOTTOM_REDIS="$(sed -n 's/^bottom redis //p' "$WORK/fill.txt")"

status=0
for storage in sqlite redis; do
    if [ "$storage" = sqlite ]; then
        bench_server sqlite --register-limit 0 --storage sqlite --db "$WORK/scores.db"
        bottom="$BOTTOM_SQLITE"
    else
        bench_server redis --register-limit 0 --storage redis --redis "$WORK/redis.sock"
        bottom="$BOTTOM_REDIS"
    fi
    "$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" --top-percent 100 \
        --player "$bottom" --label "$storage, $PLAYERS players, bottom player's own rank over HTTP" || status=1
    "$DRIVER" --url "http://127.0.0.1:$PORT" --clients 4 --pause-ms 5 --seconds "$SECONDS_RUN" --top-percent 100 \
        --player "$bottom" --label "$storage, $PLAYERS players, the same at a steady pace (4 clients, 5 ms pauses)" \
        || status=1
    "$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" \
        --label "$storage, $PLAYERS players, mixed load (own players)" || status=1
done
exit "$status"
