#!/usr/bin/env bash
# Soak of a release build: MINUTES (default 30) of mixed load, mutated
# requests and a few slow connections against two servers at once, one on
# SQLite and one on Redis, with each server's resident memory written at
# the start, every minute and at the end. The clients pace themselves, so
# the machine is busy but not saturated. Given a sanitizer build, the
# servers' leak reports at the stop are shown; ASAN_OPTIONS passes through.
#
# Usage: bench/server/run-soak.sh BUILD_DIR [MINUTES]
set -euo pipefail

BUILD="${1:?usage: run-soak.sh BUILD_DIR [MINUTES]}"
MINUTES="${2:-30}"
source "$(dirname "$0")/common.sh"
bench_require "$BUILD/server/vantel-score-server" "$BUILD/bench/server/vantel-score-load"
bench_work soak
# Copies, so that a rebuild during the soak changes nothing.
cp "$BUILD/server/vantel-score-server" "$BUILD/bench/server/vantel-score-load" "$WORK/"
SERVER="$WORK/vantel-score-server"
DRIVER="$WORK/vantel-score-load"
ulimit -n "$(ulimit -Hn)"
bench_redis

declare -A SERVER_PIDS PORTS
for storage in sqlite redis; do
    if [ "$storage" = sqlite ]; then
        bench_server sqlite --storage sqlite --db "$WORK/scores.db"
    else
        bench_server redis --storage redis --redis "$WORK/redis.sock"
    fi
    SERVER_PIDS[$storage]=$SERVER_PID
    PORTS[$storage]=$PORT
done

rss() { awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$1/status"; }
sample() {
    echo "$(date -u +%H:%M:%S) $1: sqlite server $(rss "${SERVER_PIDS[sqlite]}"), redis server $(rss "${SERVER_PIDS[redis]}")"
}
sample "start"

DRIVERS=()
for storage in sqlite redis; do
    "$DRIVER" --url "http://127.0.0.1:${PORTS[$storage]}" --clients 32 --pause-ms 5 --mutators 2 --slow 200 \
        --slow-addresses 20 --seconds $((MINUTES * 60)) --label "$storage soak, $MINUTES min" \
        >"$WORK/$storage-driver.txt" 2>&1 &
    DRIVERS+=($!)
done
status=0
end=$((SECONDS + MINUTES * 60 + 20))
while [ $SECONDS -lt $end ] && kill -0 "${DRIVERS[0]}" 2>/dev/null; do
    sleep 60
    sample "running"
done
for pid in "${DRIVERS[@]}"; do wait "$pid" || status=1; done
sample "end"
cat "$WORK/sqlite-driver.txt" "$WORK/redis-driver.txt"
for storage in sqlite redis; do
    echo "$storage: request log $(wc -l <"$WORK/$storage-requests.log") lines, $(du -h "$WORK/$storage-requests.log" | cut -f1)"
    kill "${SERVER_PIDS[$storage]}"
    wait "${SERVER_PIDS[$storage]}" && echo "$storage server stopped cleanly" || { echo "$storage server failed" >&2; status=1; }
    # A sanitizer build reports leaks here when it stops.
    if [ -s "$WORK/$storage.err" ]; then
        echo "$storage server's standard error (last lines):"
        tail -n 5 "$WORK/$storage.err"
    fi
done
exit "$status"
