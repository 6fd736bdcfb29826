# Shared by web/libs.sh and windows/libs.sh (sourced, not run): builds libraries from Debian's
# source packages, once per set of versions, into a cache outside the clone.
#
# The source packages come from the same archives and suites as the machine's own apt entries,
# through a private apt state in the cache, so the machine's apt configuration is left as it is.
#
# The caller sets:
#   cache      the cache folder of this set of libraries
#   packages   the source packages, as an array
#   tag        what else the build depends on (the compiler's version); the key's first part
#   log_name   what messages start with
# then calls libs_prepare, libs_build for each library and libs_finish.

apt_dir="$cache/apt"

log() { echo "$log_name: $*" >&2; }

apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")

# deb-src twins of every enabled deb entry, in one-line and deb822 files alike.
write_sources() {
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local lists=() f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
  if [ ${#lists[@]} -gt 0 ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "${lists[@]}" >"$apt_dir/sources/src.list"
  else
    : >"$apt_dir/sources/src.list"
  fi
  : >"$apt_dir/sources/src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)[Ee]nabled:[[:space:]]*[Nn]o/ { next }
      /(^|\n)Types:([^\n]*[[:space:]])?deb([[:space:]]|$)/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$apt_dir/sources/src.sources"
  done
}

refresh_lists() {
  write_sources
  log "reading the source package lists"
  # A third-party archive without sources fails here; the Debian ones are what matter.
  apt-get "${apt_opts[@]}" update -qq >&2 || log "some archives offer no sources (ignored)"
}

# The version apt-get source would fetch, from the .dsc it names.
source_version() {
  apt-get "${apt_opts[@]}" source --print-uris -qq "$1" 2>/dev/null |
    awk -v p="$1_" 'index($2, p) == 1 && $2 ~ /\.dsc$/ { v = substr($2, length(p) + 1); sub(/\.dsc$/, "", v); print v; exit }'
}

key_of_versions() {
  local key p v
  key="$tag"
  for p in "${packages[@]}"; do
    v="$(source_version "$p")"
    [ -n "$v" ] || return 1
    key+="_$p-$v"
  done
  echo "$key"
}

# Sets prefix to the install folder of these versions. When they are built already it prints the
# folder and exits (no network at all); otherwise the lists are read afresh first, so what gets
# built is what the archives hold now, and the sources are fetched and unpacked into $work/src.
libs_prepare() {
  local refreshed=0 key
  # One build at a time in the cache: a second clone building meanwhile waits for it, then finds
  # its libraries there, instead of emptying the work folder under it.
  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  flock 9
  if [ ! -d "$apt_dir/lists" ]; then
    refresh_lists
    refreshed=1
  fi
  key="$(key_of_versions || true)"
  if [ -n "$key" ] && [ -f "$cache/$key/.complete" ]; then
    echo "$cache/$key"
    exit 0
  fi
  [ "$refreshed" -eq 1 ] || refresh_lists
  key="$(key_of_versions)" || {
    log "cannot find the source packages ${packages[*]} (is there a Debian archive in apt's sources?)"
    exit 1
  }
  prefix="$cache/$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi

  log "building the libraries into $prefix (a few minutes, once)"
  work="$cache/work"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$prefix"
  (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "${packages[@]}" >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2
    exit 1
  }
}

# The unpacked tree of a source package: <package>-<upstream version>/.
tree_of() {
  local d
  for d in "$work/src/$1"-[0-9]*/; do
    [ -d "$d" ] && echo "${d%/}" && return 0
  done
  return 1
}

# libs_build NAME OPTION...: configures the source package NAME with "${configure[@]}" (the
# caller's cmake command, e.g. emcmake cmake), "${common[@]}" and the options, builds, installs.
libs_build() {
  local name=$1 src
  shift
  src="$(tree_of "$name")"
  log "$name"
  if ! {
    "${configure[@]}" -S "$src" -B "$work/build/$name" "${common[@]}" "$@" &&
      cmake --build "$work/build/$name" -j "${VK_JOBS:-$(nproc)}" &&
      cmake --install "$work/build/$name"
  } >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    log "$name failed; the whole log is $work/$name.log"
    exit 1
  fi
}

# freetype, SDL2_ttf, SDL2_mixer and SDL2_image, after SDL2, with only what the game uses: TrueType
# text without HarfBuzz, WAV and OGG sound (stb_vorbis ships in these sources), PNG through
# stb_image and SVG through SDL2_image's own nanosvg. The options are SDL2_image's extra ones.
libs_build_sdl_companions() {
  libs_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  libs_build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  libs_build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON
  libs_build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF "$@"
}

# libs_finish FILE...: checks that each file is in $prefix/lib, marks the prefix complete and
# prints it.
libs_finish() {
  local lib
  for lib in "$@"; do
    [ -f "$prefix/lib/$lib" ] || {
      log "$lib is missing after the build"
      exit 1
    }
  done
  rm -rf "$work"
  touch "$prefix/.complete"
  echo "$prefix"
}
