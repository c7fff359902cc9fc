#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS: runs every fuzz target built in BUILD_DIR/fuzz
# for SECONDS each, starting from its seed corpus in fuzz/corpus/<target>.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$1"; SECONDS_EACH="$2"
shopt -s nullglob
found=0
for bin in "$BUILD"/fuzz/fuzz_*; do
    [ -x "$bin" ] || continue
    found=1
    name="$(basename "$bin")"
    work="$BUILD/fuzz-corpus/$name"
    mkdir -p "$work"
    echo "-- $name for ${SECONDS_EACH}s"
    "$bin" -max_total_time="$SECONDS_EACH" -print_final_stats=1 "$work" "$ROOT/fuzz/corpus/${name#fuzz_}" 2>&1 | tail -n 12
done
[ "$found" -eq 1 ] || { echo "no fuzz targets were built" >&2; exit 1; }
