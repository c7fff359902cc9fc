#!/usr/bin/env bash
# Every score-server bench in one run, so that their figures are measured
# side by side on the same machine: the plain top-table load (run-load.sh),
# the attacks (run-attacks.sh) and the table of a million players
# (run-million.sh). The soak (run-soak.sh, 30 minutes) is run on its own.
#
# Usage: bench/server/run-all.sh BUILD_DIR
set -euo pipefail
BUILD="${1:?usage: run-all.sh BUILD_DIR}"
HERE="$(dirname "$0")"
status=0
echo "== plain top-table load"
"$HERE/run-load.sh" "$BUILD" 200 30 || status=1
echo "== attacks"
"$HERE/run-attacks.sh" "$BUILD" 30 5000 || status=1
echo "== a million players"
"$HERE/run-million.sh" "$BUILD" 1000000 16 20 || status=1
exit "$status"
