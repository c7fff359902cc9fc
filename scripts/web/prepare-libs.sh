#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image,
# SDL2_mixer, FreeType, SQLite) for WebAssembly from Debian's own source
# packages, once. The result lives outside the clone, in a folder keyed by the
# source versions, the compiler's version and this script, so a second run is
# a no-op; RECIPE is raised whenever the way they are built changes.
#
#   scripts/web/prepare-libs.sh            # prints the prefix on its last line
#
# VANTEL_WEB_CACHE overrides the cache folder (default ~/.cache/vantel-web).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CACHE="${VANTEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantel-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # emscripten's tools need node-acorn
JOBS="${JOBS:-$(nproc)}"

# The source packages and their exact versions: Debian 12 as the native build uses.
PACKAGES=(libsdl2=2.26.5+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2 libsdl2-image=2.6.3+dfsg-1
          libsdl2-mixer=2.6.2+dfsg-2 freetype=2.12.1+dfsg-5+deb12u4 sqlite3=3.40.1-2+deb12u2)

RECIPE=1

command -v emcmake >/dev/null || { echo "emscripten is missing (Debian package emscripten)" >&2; exit 1; }
KEY="$( { printf '%s\n' "${PACKAGES[@]}" "recipe $RECIPE"; emcc --version | head -1; } | sha256sum | cut -c1-16)"
PREFIX="$CACHE/$KEY/prefix"
if [ -f "$PREFIX/.complete" ]; then
    echo "$PREFIX"
    exit 0
fi

WORK="$CACHE/$KEY/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/archives/partial" "$WORK/src" "$PREFIX"

# Source packages through a private apt configuration: no change to the
# machine's own sources, and no root needed.
cat > "$WORK/apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
SOURCES
APT=(-o "Dir::Etc::SourceList=$WORK/apt/sources.list" -o "Dir::Etc::SourceParts=-"
     -o "Dir::State::Lists=$WORK/apt/lists" -o "Dir::Cache=$WORK/apt" -o "Debug::NoLocking=1"
     -o "APT::Sandbox::User=$(id -un)")
echo "== web libraries: fetching Debian sources"
apt-get "${APT[@]}" -qq update
(cd "$WORK/src" && apt-get "${APT[@]}" -qq source --download-only "${PACKAGES[@]}")
(cd "$WORK/src" && for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
src() { find "$WORK/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
              -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)
build() {   # build NAME SOURCE_DIR [cmake options...]
    local name="$1" dir="$2"; shift 2
    echo "== web libraries: $name"
    emcmake cmake -S "$dir" -B "$WORK/build-$name" "${CMAKE_COMMON[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
        { tail -40 "$WORK/$name.log" >&2; exit 1; }
    cmake --build "$WORK/build-$name" --parallel "$JOBS" >>"$WORK/$name.log" 2>&1 || { tail -40 "$WORK/$name.log" >&2; exit 1; }
    cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1
}

build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
# Pictures: PNG through the built-in decoder; saving PNG needs no libpng either.
build sdl2-image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
# Sound: the game plays raw samples it makes itself; no decoder is needed.
build sdl2-mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# SQLite: the amalgamation, made from the source tree with the native tools;
# the game's build compiles it with its own options.
echo "== web libraries: sqlite"
SQL="$(src sqlite3)"
mkdir -p "$WORK/build-sqlite" "$PREFIX/include" "$PREFIX/src"
(cd "$WORK/build-sqlite" && "$SQL/configure" --disable-tcl >"$WORK/sqlite.log" 2>&1 && make sqlite3.c >>"$WORK/sqlite.log" 2>&1) ||
    { tail -40 "$WORK/sqlite.log" >&2; exit 1; }
cp "$WORK/build-sqlite/sqlite3.c" "$PREFIX/src/"
cp "$WORK/build-sqlite/sqlite3.h" "$PREFIX/include/"

# JSON: header-only; its headers and CMake package are copied from the native
# package so that the web build finds them inside its own root.
cp -r /usr/include/nlohmann "$PREFIX/include/"
mkdir -p "$PREFIX/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"

touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
