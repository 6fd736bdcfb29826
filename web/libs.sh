#!/usr/bin/env bash
# Builds SDL2, freetype, SDL2_ttf, SDL2_mixer and SDL2_image for the browser from Debian's source
# packages, once per set of versions, into a cache outside the clone; prints the install prefix.
set -euo pipefail

cache="${XDG_CACHE_HOME:-$HOME/.cache}/velmora-keno-web"
packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image)
log_name="web libs"
[ -d /usr/share/nodejs ] && export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
tag="emcc-$(emcc -dumpversion)"
# shellcheck source=../scripts/lib/debian-sources.sh
. "$(dirname "$0")/../scripts/lib/debian-sources.sh"

libs_prepare
configure=(emcmake cmake)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2")

# The browser runs the game on its main thread: no threads, no dynamic loading.
libs_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF
libs_build_sdl_companions

libs_finish libSDL2.a libfreetype.a libSDL2_ttf.a libSDL2_mixer.a libSDL2_image.a
