#!/usr/bin/env bash
# Builds the game for the browser and leaves build/web/ ready to serve (index.html, vantile.js,
# vantile.wasm, vantile.data, the service worker, the manifest and its icons, and a brotli and a
# gzip copy of each text and program file). VANTILE_WEB_ASYNCIFY=whole builds the program with
# every function able to unwind, to compare with the default (limited).
#
# Installs the Debian packages it needs when they are missing (emscripten, chromium for the page
# test, tcl for the SQLite amalgamation). SDL2, SDL2_ttf (with FreeType), SDL2_mixer and SQLite are
# compiled from Debian's own source packages into build/web-deps/prefix once; the sources, the
# private apt lists that find them and the prefix all stay in build/web-deps, so a later run (or
# CI on a warm tree) rebuilds only the game. Nothing is fetched but Debian packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
wasm="$root/build/wasm"
out="$root/build/web"
jobs="${JOBS:-6}"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

install_packages() {
  local packages=(emscripten nodejs chromium dpkg-dev tcl cmake ninja-build pkg-config
    nlohmann-json3-dev fonts-dejavu-core gzip xz-utils python3-fonttools brotli)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}

# Source packages through a deb-src list of the machine's own archive, kept apart from the
# system's lists so that nothing outside build/ changes.
fetch_sources() {
  local src="$deps/src"
  [ -f "$src/.fetched" ] && return 0
  mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/apt/cache" "$src"
  local uris
  uris=$(awk '/^URIs:/{print $2}' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [ -n "$uris" ] || uris="http://deb.debian.org/debian"
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >"$deps/apt/parts/web-src.sources" <<EOF
Types: deb-src
URIs: $uris
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: ${uris%/debian}/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deps/apt/parts"
    -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -q
  (cd "$src" && apt-get "${opts[@]}" source --download-only libsdl2 libsdl2-ttf libsdl2-mixer freetype sqlite3)
  touch "$src/.fetched"
}

# Unpacks the source package NAME (prefix of its .dsc) into build/web-deps/src and prints the folder.
unpack() {
  local dsc
  dsc=$(ls "$deps/src/$1"_*.dsc | head -1)
  local dir="$deps/src/unpacked/$1"
  if [ ! -d "$dir" ]; then
    mkdir -p "$deps/src/unpacked"
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

# emcmake configure + build + install of one CMake project into the prefix, once.
cmake_dep() {
  local name="$1" dir="$2"
  shift 2
  [ -f "$deps/stamps/$name" ] && return 0
  echo "=== $name ==="
  emcmake cmake -S "$dir" -B "$deps/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$deps/obj/$name" -j "$jobs"
  cmake --install "$deps/obj/$name"
  mkdir -p "$deps/stamps" && touch "$deps/stamps/$name"
}

build_prefix() {
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
  cmake_dep sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  cmake_dep freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # Sound clips are made in memory as WAV; Ogg and MP3 music through the decoders the source carries.
  cmake_dep sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_CMD=OFF
  # Their CMake files write no pkg-config file for the browser; the game finds them through these.
  pc_file SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype"
  pc_file SDL2_mixer 2.6.2 "-lSDL2_mixer"
  build_sqlite
  # nlohmann_json is header-only: its headers and package files join the prefix, so no host
  # include folder reaches the compiler.
  if [ ! -f "$deps/stamps/nlohmann_json" ]; then
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    sed -i "s#/usr/include#$prefix/include#g" "$prefix"/share/cmake/nlohmann_json/*.cmake
    touch "$deps/stamps/nlohmann_json"
  fi
}

# pc_file NAME VERSION LIBS: a pkg-config file in the prefix for a library built there.
pc_file() {
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 built for the browser
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
EOF
}

# The amalgamation made from Debian's sqlite3 source, compiled with emcc into a static library.
build_sqlite() {
  [ -f "$deps/stamps/sqlite3" ] && return 0
  echo "=== sqlite3 ==="
  local dir
  dir=$(unpack sqlite3)
  local obj="$deps/obj/sqlite3"
  mkdir -p "$obj"
  (cd "$obj" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -c "$obj/sqlite3.c" -o "$obj/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$obj/sqlite3.o"
  cp "$obj/sqlite3.h" "$obj/sqlite3ext.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$obj/sqlite3.h")
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
  mkdir -p "$deps/stamps" && touch "$deps/stamps/sqlite3"
}

build_game() {
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
  emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTILE_WERROR=ON \
    -DBUILD_TESTING=OFF -DVANTILE_BUILD_BENCH=OFF -DVANTILE_WEB_PREFIX="$prefix" \
    -DVANTILE_WEB_ASYNCIFY="${VANTILE_WEB_ASYNCIFY:-limited}" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  cmake --build "$wasm" -j "$jobs" --target vantile-web
  mkdir -p "$out/icons"
  cp "$wasm"/app/vantile.{js,wasm,data} "$out/"
  cp "$root/web/manifest.webmanifest" "$out/"
  cp "$root"/web/icons/*.png "$out/icons/"
  page_files
  precompress
  echo "build/web: $(du -sh --exclude='*.br' --exclude='*.gz' "$out" | cut -f1);" \
    "vantile.wasm $(stat -c %s "$out/vantile.wasm") bytes, $(stat -c %s "$out/vantile.wasm.gz") gzipped," \
    "$(stat -c %s "$out/vantile.wasm.br") with brotli"
}

# index.html learns the sizes of the files it loads (its loading bar counts their bytes); the
# service worker, the build's files and a version that changes with any of them.
page_files() {
  local sizes="" name
  for name in vantile.js vantile.wasm vantile.data; do
    sizes+="${sizes:+, }'$name': $(stat -c %s "$out/$name")"
  done
  sed "s|/\*files\*/|$sizes|" "$root/web/index.html" >"$out/index.html"
  local build=(index.html vantile.js vantile.wasm vantile.data manifest.webmanifest)
  for name in "$out"/icons/*.png; do build+=("icons/$(basename "$name")"); done
  local version list=""
  version=$(cd "$out" && cat "${build[@]}" | sha256sum | cut -c1-16)
  for name in "${build[@]}"; do list+="${list:+, }'$name'"; done
  sed -e "s|/\*version\*/|$version|" -e "s|/\*build\*/|$list|" "$root/web/sw.js" >"$out/sw.js"
}

# Brotli and gzip copies beside each file that compresses, for scripts/serve-web.sh (and any
# static host that serves precompressed files) to send to browsers that take them.
precompress() {
  local f
  find "$out" \( -name '*.br' -o -name '*.gz' \) -delete
  for f in "$out"/*.{html,js,wasm,data,webmanifest}; do
    brotli -q 11 -k -f "$f"
    gzip -9 -k -n -f "$f"
  done
}

install_packages
# Debian's emcc runs its tools through Node and needs Node's global modules to link.
export NODE_PATH=/usr/share/nodejs
fetch_sources
build_prefix
[ "${1:-}" = "--deps-only" ] && exit 0
build_game
