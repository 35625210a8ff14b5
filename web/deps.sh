#!/usr/bin/env bash
# Builds the web build's C libraries (SDL2, freetype, SDL2_image, SDL2_ttf, SDL2_mixer) as static
# WebAssembly libraries from Debian's own source packages, once per flavour:
#   web/deps.sh ROOT fetch        fetches the sources only (once)
#   web/deps.sh ROOT FLAVOUR      FLAVOUR is mt (pthreads) or st (no threads)
# Sources are fetched with `apt-get source` through a private apt configuration under ROOT (the
# machine's apt set-up is left alone and no root is needed), unpacked once into ROOT/src and
# shared by both flavours. Each library lands in ROOT/FLAVOUR/prefix; a finished library leaves a
# stamp there naming its source and options, so a second run rebuilds nothing (and a changed
# recipe rebuilds that library). Emscripten's own ports cannot be downloaded
# here, so this stands in for them.
set -euo pipefail

root=$(realpath -m "$1")
flavour=$2
# Only what every object and every configure check must agree on goes into the flags: the
# optimisation is the Release configuration's, so the checks' test programs link unoptimised
# (an optimised link costs each of SDL2's 160 checks twice the time).
case "$flavour" in
  mt) flags="-pthread" ;;
  st) flags="" ;;
  fetch) flags="" ;;
  *) echo "web/deps.sh: the second argument must be fetch, mt or st, not '$flavour'" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
src=$root/src
prefix=$root/$flavour/prefix
work=$root/$flavour/build
mkdir -p "$src"

packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer)

# apt-get with its lists and downloads under ROOT/apt: deb-src entries for the suites the
# machine's own sources name, so the sources match the Debian release the desktop build uses.
fetch_sources() {
  local apt=$root/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat > "$apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root" -qq)
  apt-get "${opts[@]}" update
  (cd "$src" && apt-get "${opts[@]}" source "${packages[@]}") > "$apt/source.log" 2>&1 ||
    { cat "$apt/source.log" >&2; exit 1; }
}

# The unpacked source folder of a package (e.g. libsdl2-2.26.5+dfsg).
source_of() {
  local dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$dir" ] || { echo "web/deps.sh: no source of $1 under $src" >&2; exit 1; }
  echo "$dir"
}

# Configures, builds and installs one library into the prefix, unless its stamp says it was
# built from this source with these options.
build() {
  local name=$1 dir=$2
  shift 2
  local stamp=$prefix/.built-$name
  local recipe="$(basename "$dir") $flags $*"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && return 0
  echo "== web dependency ($flavour): $name from $(basename "$dir")"
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_DEBUG="" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" > "$work/$name.configure.log" 2>&1 ||
    { cat "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" > "$work/$name.build.log" ||
    { tail -n 40 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/$name" > /dev/null
  echo "$recipe" > "$stamp"
}

if [ ! -f "$src/.fetched" ]; then
  echo "== web dependencies: apt-get source ${packages[*]}"
  fetch_sources
  touch "$src/.fetched"
fi
[ "$flavour" = fetch ] && exit 0
mkdir -p "$prefix" "$work"

if [ "$flavour" = mt ]; then threads=ON; else threads=OFF; fi
build sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=$threads -DSDL_PTHREADS=$threads
build freetype "$(source_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Only the loaders the game uses: SVG (its art, nanosvg) and PNG (stb), with PNG saving (miniz).
build sdl2_image "$(source_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_ttf "$(source_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# No codecs: the game hands the mixer raw samples it synthesised.
build sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=OFF
