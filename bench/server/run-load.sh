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
for program in "$SERVER" "$DRIVER"; do
    [ -x "$program" ] || { echo "missing $program (build the targets first)" >&2; exit 2; }
done
command -v redis-server >/dev/null || { echo "redis-server is not installed" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantel-load-XXXXXX")"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

redis-server --port 0 --unixsocket "$WORK/redis.sock" --unixsocketperm 700 --save "" --appendonly no \
    --dir "$WORK" --logfile "$WORK/redis.log" &
PIDS+=($!)
for _ in $(seq 100); do
    [ -S "$WORK/redis.sock" ] && break
    sleep 0.05
done
[ -S "$WORK/redis.sock" ] || { echo "redis-server did not start" >&2; exit 1; }

# start_server NAME ARGS...: starts the score server and sets PORT.
start_server() {
    local name="$1"; shift
    # The rate limit stays on, generous enough for a client that never pauses.
    "$SERVER" --port 0 --log "$WORK/$name-requests.log" --rate-limit 100000 --rate-burst 100000 \
        ${SERVER_THREADS:+--threads "$SERVER_THREADS"} "$@" \
        >"$WORK/$name.out" 2>"$WORK/$name.err" &
    PIDS+=($!)
    PORT=""
    for _ in $(seq 100); do
        PORT="$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$WORK/$name.out")"
        [ -n "$PORT" ] && return 0
        sleep 0.05
    done
    echo "score server ($name) did not start:" >&2
    cat "$WORK/$name.err" >&2
    exit 1
}

status=0
start_server sqlite --storage sqlite --db "$WORK/scores.db"
timeout $((SECONDS_RUN + 60)) "$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" \
    --seconds "$SECONDS_RUN" --game-percent "$GAME_PERCENT" --label "sqlite" || status=1
echo "  request log lines: $(wc -l <"$WORK/sqlite-requests.log")"

start_server redis --storage redis --redis "$WORK/redis.sock"
timeout $((SECONDS_RUN + 60)) "$DRIVER" --url "http://127.0.0.1:$PORT" --clients "$CLIENTS" \
    --seconds "$SECONDS_RUN" --game-percent "$GAME_PERCENT" --label "redis" || status=1
echo "  request log lines: $(wc -l <"$WORK/redis-requests.log")"
exit "$status"
