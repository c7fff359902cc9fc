#!/usr/bin/env bash
# The score server under attack on loopback, with its default limits, for
# both storages. A few legitimate clients (8, each from its own loopback
# address, a request every 10 ms or so) ask for the top table with their own
# line and submit scores, measured three ways in one run:
#   - alone, for comparison;
#   - beside SLOW slow connections (default 5000) from 100 addresses
#     (127.1.0.x) that send one byte every 5 s, half in the headers, half in
#     a declared body of 500 bytes, and come back 5 s after being closed;
#   - beside 4 threads sending mutated requests (bytes flipped, inserted,
#     cut) on fresh connections; no reply may be a 5xx.
# The rate limit is raised so that the legitimate clients measure the
# server, not their budget; the connection cap per address, the request
# deadline and the timeouts are the defaults.
#
# Usage: bench/server/run-attacks.sh BUILD_DIR [SECONDS [SLOW]]
set -euo pipefail

BUILD="${1:?usage: run-attacks.sh BUILD_DIR [SECONDS [SLOW]]}"
SECONDS_RUN="${2:-30}"
SLOW="${3:-5000}"
SERVER="$BUILD/server/vantel-score-server"
DRIVER="$BUILD/bench/server/vantel-score-load"
source "$(dirname "$0")/common.sh"
bench_require "$SERVER" "$DRIVER"
ulimit -n "$(ulimit -Hn)"
bench_work attack
bench_redis

rss() { echo "$(($(awk '/VmRSS/ {print $2}' "/proc/$1/status") / 1024)) MB"; }

status=0
for storage in sqlite redis; do
    if [ "$storage" = sqlite ]; then
        bench_server sqlite --storage sqlite --db "$WORK/scores.db"
    else
        bench_server redis --storage redis --redis "$WORK/redis.sock"
    fi
    legit=(--url "http://127.0.0.1:$PORT" --clients 8 --pause-ms 10 --seconds "$SECONDS_RUN")
    "$DRIVER" "${legit[@]}" --label "$storage, legitimate clients alone" || status=1
    "$DRIVER" "${legit[@]}" --slow "$SLOW" --slow-addresses 100 --slow-interval 5 \
        --label "$storage, the same beside $SLOW slow connections" || status=1
    echo "  server: resident memory $(rss "$SERVER_PID"), log $(wc -c <"$WORK/$storage-requests.log") bytes"
    "$DRIVER" "${legit[@]}" --mutators 4 --label "$storage, the same beside mutated requests" || status=1
    echo "  server: resident memory $(rss "$SERVER_PID"), log $(wc -c <"$WORK/$storage-requests.log") bytes"
    kill "$SERVER_PID"
    wait "$SERVER_PID" || { echo "  the server did not stop cleanly" >&2; status=1; }
done
exit "$status"
