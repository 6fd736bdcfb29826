#!/usr/bin/env bash
# Builds SDL2, freetype, SDL2_ttf, SDL2_mixer and SDL2_image for 64-bit Windows with MinGW-w64
# from Debian's source packages, once per set of versions, into a cache outside the clone; prints
# the install prefix. Static libraries, so velmora-keno.exe needs no DLL beside it.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/velmora-keno-windows"
packages=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image)
log_name="windows libs"
# The recipe's revision is part of the key: changed options below build afresh.
tag="mingw-$(x86_64-w64-mingw32-g++-posix -dumpversion)-r4"
# shellcheck source=../scripts/lib/debian-sources.sh
. "$root/scripts/lib/debian-sources.sh"

libs_prepare
configure=(cmake)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake"
  -DVK_WINDOWS_LIBS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2")

# Only what the game uses: video, audio, events, timers and game controllers (through XInput and
# DirectInput). No haptics, nothing loaded at run time.
libs_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=ON \
  -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF
# Not Windows' own image decoder (WIC): the same decoders as everywhere else.
libs_build_sdl_companions -DSDL2IMAGE_BACKEND_WIC=OFF

# SDL2 and freetype install pkg-config files for Windows, the three SDL2 libraries do not: the
# game's build finds all five the same way as on Linux.
pc() {
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\n' "$prefix" "$1"
  printf 'Description: %s for Windows\nVersion: %s\nRequires: %s\n' "$1" "$2" "$3"
  printf 'Libs: -L${libdir} -l%s\nCflags: -I${includedir}/SDL2\n' "$1"
}
version_of() {
  local tree
  tree="$(tree_of "$1")"
  echo "${tree##*-}"
}
pc SDL2_ttf "$(version_of libsdl2-ttf)" "sdl2 freetype2" >"$prefix/lib/pkgconfig/SDL2_ttf.pc"
pc SDL2_mixer "$(version_of libsdl2-mixer)" sdl2 >"$prefix/lib/pkgconfig/SDL2_mixer.pc"
pc SDL2_image "$(version_of libsdl2-image)" sdl2 >"$prefix/lib/pkgconfig/SDL2_image.pc"

# Their notices travel with the game.
for p in "${packages[@]}"; do
  mkdir -p "$prefix/share/licenses"
  cp "$(tree_of "$p")/debian/copyright" "$prefix/share/licenses/$p.txt"
done

libs_finish libSDL2.a libSDL2main.a libfreetype.a libSDL2_ttf.a libSDL2_mixer.a libSDL2_image.a
