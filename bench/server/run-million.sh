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
for program in "$SERVER" "$DRIVER" "$FILL"; do
    [ -x "$program" ] || { echo "missing $program (build the targets first)" >&2; exit 2; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantel-million-XXXXXX")"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

redis-server --port 0 --unixsocket "$WORK/redis.sock" --unixsocketperm 700 --save "" --appendonly no \
    --dir "$WORK" --logfile "$WORK/redis.log" &
PIDS+=($!)
for _ in $(seq 100); do [ -S "$WORK/redis.sock" ] && break; sleep 0.05; done

"$FILL" --players "$PLAYERS" --sqlite "$WORK/scores.db" --redis "$WORK/redis.sock" | tee "$WORK/fill.txt"
BOTTOM_SQLITE="$(sed -n 's/^bottom sqlite //p' "$WORK/fill.txt")"
BOTTOM_REDIS="$(sed -n 's/^bottom redis //p' "$WORK/fill.txt")"

start_server() {
    local name="$1"; shift
    "$SERVER" --port 0 --log "$WORK/$name-requests.log" --rate-limit 100000 --rate-burst 100000 \
        --register-limit 0 "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
    PIDS+=($!)
    PORT=""
    for _ in $(seq 200); do
        PORT="$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$WORK/$name.out")"
        [ -n "$PORT" ] && return 0
        sleep 0.05
    done
    echo "score server ($name) did not start:" >&2; cat "$WORK/$name.err" >&2; exit 1
}

status=0
start_server sqlite --storage sqlite --db "$WORK/scores.db"
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" --top-percent 100 \
    --player "$BOTTOM_SQLITE" --label "sqlite, $PLAYERS players, bottom player's own rank over HTTP" || status=1
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients 4 --pause-ms 5 --seconds "$SECONDS_RUN" --top-percent 100 \
    --player "$BOTTOM_SQLITE" --label "sqlite, $PLAYERS players, the same at a steady pace (4 clients, 5 ms pauses)" \
    || status=1
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" \
    --label "sqlite, $PLAYERS players, mixed load (own players)" || status=1

start_server redis --storage redis --redis "$WORK/redis.sock"
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" --top-percent 100 \
    --player "$BOTTOM_REDIS" --label "redis, $PLAYERS players, bottom player's own rank over HTTP" || status=1
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients 4 --pause-ms 5 --seconds "$SECONDS_RUN" --top-percent 100 \
    --player "$BOTTOM_REDIS" --label "redis, $PLAYERS players, the same at a steady pace (4 clients, 5 ms pauses)" \
    || status=1
"$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" --seconds "$SECONDS_RUN" \
    --label "redis, $PLAYERS players, mixed load (own players)" || status=1
exit "$status"
