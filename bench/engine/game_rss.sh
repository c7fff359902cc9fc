#!/bin/sh
# Peak resident memory of the real game playing by itself: the loading scene,
# then the game scene with the autopilot dealing and playing.
#
#   bench/engine/game_rss.sh [BUILD_DIR] [FRAMES]      (defaults: build, 300)
#
# Runs, each in a fresh process with a fresh data folder:
#   offscreen  --offscreen: the scene runs, nothing is drawn (no window)
#   drawn      a window on SDL's dummy video driver: every changed frame is
#              drawn by the software renderer, as on a machine without a GPU;
#              at 1280x720, 1920x1080 and 2400x1080
# Prints "Maximum resident set size" of each (from /usr/bin/time -v) in MB,
# and exits 1 when one of them is not under the target (60 MB).
set -eu

build=${1:-build}
frames=${2:-300}
target_mb=60
game="$build/app/vantel"
if [ ! -x "$game" ]; then
    echo "game_rss: no game at $game (build the 'vantel' target first)" >&2
    exit 2
fi
if [ ! -x /usr/bin/time ]; then
    echo "game_rss: needs /usr/bin/time (Debian package 'time')" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# peak_kb NAME ARGS...: runs the game with ARGS, prints its peak RSS in kB.
peak_kb() {
    name=$1
    shift
    mkdir -p "$work/$name"
    if ! /usr/bin/time -v -o "$work/$name.time" "$game" --autoplay --frames "$frames" --seed 5 \
        --data-dir "$work/$name" "$@" >"$work/$name.out" 2>&1; then
        echo "game_rss: the $name run failed:" >&2
        cat "$work/$name.out" >&2
        exit 2
    fi
    sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/$name.time"
}

off=$(peak_kb offscreen --offscreen)
drawn=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy peak_kb drawn --size 1280x720)
drawn_fhd=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy peak_kb drawn-1920 --size 1920x1080)
drawn_wide=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy peak_kb drawn-2400 --size 2400x1080)

status=0
report() {
    mb=$(awk -v kb="$2" 'BEGIN { printf "%.1f", kb / 1024 }')
    verdict=$(awk -v kb="$2" -v t="$target_mb" 'BEGIN { print (kb / 1024 < t) ? "under" : "NOT under" }')
    printf '%-11s peak RSS %6s MB (%s the %d MB target), %s frames\n' "$1" "$mb" "$verdict" "$target_mb" "$frames"
    [ "$verdict" = under ] || status=1
}
report offscreen "$off"
report drawn "$drawn"
report drawn-1920 "$drawn_fhd"
report drawn-2400 "$drawn_wide"
exit $status
