# Shared by the score-server bench scripts, which source it: the check that
# the programs are built, the work folder that everything started is
# stopped and removed with, the redis-server on a unix socket and the
# start of a score server on a free loopback port.
#
# A script sets SERVER (the score server to start), then calls
#   bench_require PROGRAM...     exits 2 when one is not built
#   bench_work NAME              makes WORK; at exit every process in PIDS
#                                is stopped and WORK is removed
#   bench_redis                  redis-server on $WORK/redis.sock, no disk
#   bench_server NAME ARGS...    the score server, its request log in
#                                $WORK/NAME-requests.log; sets PORT and SERVER_PID

bench_require() {
    local program
    for program in "$@"; do
        [ -x "$program" ] || { echo "missing $program (build the targets first)" >&2; exit 2; }
    done
}

bench_cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}

bench_work() {
    WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantel-$1-XXXXXX")"
    PIDS=()
    trap bench_cleanup EXIT
}

bench_redis() {
    command -v redis-server >/dev/null || { echo "redis-server is not installed" >&2; exit 2; }
    redis-server --port 0 --unixsocket "$WORK/redis.sock" --unixsocketperm 700 --save "" --appendonly no \
        --dir "$WORK" --logfile "$WORK/redis.log" &
    PIDS+=($!)
    for _ in $(seq 100); do
        [ -S "$WORK/redis.sock" ] && return 0
        sleep 0.05
    done
    echo "redis-server did not start" >&2
    exit 1
}

bench_server() {
    local name="$1"; shift
    # Made here, not by the server's redirection: the first look for the port
    # may come before the server's shell has opened the file, and a sed on a
    # missing file would end the calling script at once (set -e).
    : >"$WORK/$name.out"
    # The rate limit stays on, generous enough for a client that never pauses.
    "$SERVER" --port 0 --log "$WORK/$name-requests.log" --rate-limit 100000 --rate-burst 100000 "$@" \
        >"$WORK/$name.out" 2>"$WORK/$name.err" &
    SERVER_PID=$!
    PIDS+=($SERVER_PID)
    PORT=""
    for _ in $(seq 200); do
        PORT="$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$WORK/$name.out")"
        [ -n "$PORT" ] && return 0
        sleep 0.05
    done
    echo "score server ($name) did not start:" >&2
    cat "$WORK/$name.err" >&2
    exit 1
}
