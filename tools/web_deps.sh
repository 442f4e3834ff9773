#!/usr/bin/env bash
# Builds the C and C++ libraries of the web build with emscripten, from Debian 12's own source
# packages (with Debian's patches applied), into a prefix under the build folder:
#   tools/web_deps.sh [BUILD_DIR]      # default build-web; the prefix is BUILD_DIR/deps/prefix
# A library already built by this same script (its stamp says so) is not built again. Nothing but Debian's
# archive is downloaded. Needs root the first time, to add the deb-src list and the packages.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
deps="$PWD/$build/deps"
prefix="$deps/prefix"
src="$deps/src"
work="$deps/work"
jobs=$(nproc)

# The versions Debian 12 ships; the build refuses any other.
packages=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "harfbuzz=6.0.0+dfsg-3"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libogg=1.3.5-3"
  "libvorbis=1.3.7-1"
  "libtheora=1.1.1+dfsg.1-16.1+deb12u1"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "sqlite3=3.40.1-2+deb12u2"
  "nlohmann-json3=3.11.2-2"
)
tools=(emscripten dpkg-dev tcl make python3 fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
  python3-fonttools)

missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$src" "$prefix" "$work"

# Source packages come from the same archive, suites and key as the binary ones.
fetch_sources() {
  local need=()
  for p in "${packages[@]}"; do
    local name="${p%%=*}" version="${p#*=}"
    version="${version#*:}"  # the epoch is not part of the file name
    ls "$src/${name}_${version}.dsc" >/dev/null 2>&1 || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return
  local list=/etc/apt/sources.list.d/debian-src.sources
  if [ ! -f "$list" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Add a deb-src twin of /etc/apt/sources.list.d/debian.sources as $list (as root)" >&2
      exit 1
    fi
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
    apt-get update -qq
  fi
  (cd "$src" && apt-get source --download-only "${need[@]}") || {
    # A stale package index does not know the versions yet.
    [ "$(id -u)" -eq 0 ] && apt-get update -qq
    (cd "$src" && apt-get source --download-only "${need[@]}")
  }
}

# Unpacks a source package with Debian's patches; prints the folder.
unpack() {
  local name="$1" version
  for p in "${packages[@]}"; do [ "${p%%=*}" = "$name" ] && version="${p#*=}"; done
  version="${version#*:}"
  local dir="$work/$name"
  if [ ! -d "$dir" ]; then
    # The hashes were checked by apt against the archive's signed index.
    dpkg-source --no-check -x "$src/${name}_${version}.dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

# HarfBuzz without what SDL2_ttf's shaping with FreeType's glyphs never reaches: Apple's tables,
# its own outline, colour, bitmap and variation readers, vertical text, drawing, names and maths,
# buffer debugging, file reading.
hb_trim="-DHB_NO_AAT -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_SERIALIZE -DHB_NO_BUFFER_VERIFY \
-DHB_NO_DRAW -DHB_NO_MATH -DHB_NO_META -DHB_NO_NAME -DHB_NO_STYLE -DHB_NO_VERTICAL \
-DHB_NO_OT_FONT_GLYPH_NAMES -DHB_NO_LAYOUT_COLLECT_GLYPHS -DHB_NO_FACE_COLLECT_UNICODES \
-DHB_NO_LAYOUT_FEATURE_PARAMS -DHB_NO_SUBSET_LAYOUT -DHB_NO_MMAP -DHB_NO_OPEN -DHB_NO_COLOR \
-DHB_NO_BITMAP -DHB_NO_CFF -DHB_NO_VAR -DHB_NO_ERRNO -DHB_NO_ATEXIT"

# SQLite without what the store never asks for (SQLite's own list of options for a lean build,
# and its JSON functions); double-quoted strings are names only.
sqlite_trim="-DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS \
-DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_DEPRECATED \
-DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_USE_ALLOCA -DSQLITE_OMIT_JSON"
# Nor statements, functions and interfaces it never uses: ALTER TABLE, ANALYZE, REINDEX,
# EXPLAIN, the date functions, authorizers, tracing, incremental blobs, serializing, the
# table-returning and diagnostic pragmas, enforcing CHECK constraints (no store table has one)
# and optimizations for queries it never runs. Some of these change the grammar: the
# amalgamation is generated with the same options. What a schema can hold (views, triggers,
# virtual tables, CTEs, window functions, generated columns, AUTOINCREMENT, foreign keys, whose
# keywords would go with them, UTF-16) stays, so that another program's file is still read and
# known as foreign, not taken for a damaged one. (ATTACH and VACUUM stay too: SQLite 3.40 does
# not build without them.)
sqlite_omit="-DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX \
-DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_LOCALTIME \
-DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_DESERIALIZE \
-DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE \
-DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_COMPILEOPTION_DIAGS \
-DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA -DSQLITE_OMIT_CHECK \
-DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_BETWEEN_OPTIMIZATION -DSQLITE_OMIT_OR_OPTIMIZATION \
-DSQLITE_OMIT_LIKE_OPTIMIZATION -DSQLITE_OMIT_XFER_OPT -DSQLITE_OMIT_TRUNCATE_OPTIMIZATION \
-DSQLITE_OMIT_QUICKBALANCE -DSQLITE_UNTESTABLE"

# FreeType with the drivers of the page's faces only: TrueType, OpenType with CFF outlines and
# colour bitmaps (CBDT, in PNG). The game draws every face unhinted and never in one colour, so
# neither the TrueType bytecode interpreter, the autohinter, the PostScript hinter nor the
# monochrome rasterizer is needed; nor variable fonts, colour layers, SVG glyphs, compressed or
# Mac resource-fork files. The CMake build reads both headers from the source tree: it is built
# from a copy with them changed.
freetype_modules="tt_driver_class cff_driver_class psaux_module_class psnames_module_class
sfnt_module_class ft_smooth_renderer_class"
freetype_off="FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS
FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF
TT_CONFIG_OPTION_COLOR_LAYERS"
trimmed_freetype() {
  local tree="$work/freetype-web"
  rm -rf "$tree" && cp -a "$1" "$tree"
  local config="$tree/include/freetype/config"
  for option in $freetype_off; do
    grep -q "^#define $option\b" "$config/ftoption.h" ||
      { echo "web deps: freetype has no option $option" >&2; exit 1; }
    sed -i "s|^#define $option\b.*|/* #undef $option: not in the web build */|" "$config/ftoption.h"
  done
  for module in $freetype_modules; do
    grep -q "$module" "$config/ftmodule.h" ||
      { echo "web deps: freetype has no module $module" >&2; exit 1; }
  done
  sed -i '/^FT_USE_MODULE/d' "$config/ftmodule.h"
  for module in $freetype_modules; do
    case "$module" in
      *_driver_class) echo "FT_USE_MODULE( FT_Driver_ClassRec, $module )" ;;
      *_renderer_class) echo "FT_USE_MODULE( FT_Renderer_Class, $module )" ;;
      *) echo "FT_USE_MODULE( FT_Module_Class, $module )" ;;
    esac
  done >>"$config/ftmodule.h"
  echo "$tree"
}

# SDL2 without joysticks, game controllers, haptics, sensors, power, locale and file-system
# queries, and without the video and audio drivers a page never picks (dummy, offscreen, disk).
# Its own character set conversion (UTF-8, UTF-16, UTF-32, Latin-1) serves it instead of the C
# library's, whose tables of Asian code pages are large. Its run-length-encoded blits are used
# only for surfaces with a colour key, which the game never sets.
sdl_off="-DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
-DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
-DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF -DSDL_SYSTEM_ICONV=OFF"
sdl_trim="-DSDL_HAVE_RLE=0"

# A stamp holds the hash of this script: a library built by another recipe is built again.
recipe=$(sha256sum tools/web_deps.sh | cut -d' ' -f1)
done_stamp() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$recipe" ]; }
mark_done() { echo "$recipe" >"$prefix/.built-$1"; }

export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export NODE_PATH=/usr/share/nodejs
export CFLAGS="-O2" CXXFLAGS="-O2"

cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  rm -rf "$work/build-$name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}

# A library with a configure script, built in a copy of its tree.
autotools_lib() {
  local name="$1" dir="$2"
  shift 2
  rm -rf "$work/build-$name" && cp -a "$dir" "$work/build-$name"
  (cd "$work/build-$name" &&
    emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" \
      --disable-shared --enable-static "$@" &&
    emmake make -j "$jobs" && emmake make install) >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
}

build_one() {
  local name="$1"
  done_stamp "$name" && return
  echo "web deps: building $name"
  local started=$SECONDS dir
  dir=$(unpack "$name")
  case "$name" in
    zlib)
      # Its CMake build wants a shared library as well; its own configure script does not.
      rm -rf "$work/build-zlib" && cp -a "$dir" "$work/build-zlib"
      (cd "$work/build-zlib" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
        { tail -30 "$work/zlib.log"; exit 1; } ;;
    libpng1.6)
      cmake_lib libpng "$dir" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$prefix" ;;
    freetype)
      dir=$(trimmed_freetype "$dir")
      cmake_lib freetype "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_REQUIRE_PNG=ON -DPNG_ROOT="$prefix" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    harfbuzz)
      cmake_lib harfbuzz "$dir" -DCMAKE_C_FLAGS="-O2 $hb_trim" -DCMAKE_CXX_FLAGS="-O2 $hb_trim" \
        -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF ;;
    libsdl2)
      cmake_lib sdl2 "$dir" -DCMAKE_C_FLAGS="-O2 $sdl_trim" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_THREADS=OFF $sdl_off ;;
    libsdl2-ttf)
      cmake_lib sdl2-ttf "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DSDL2TTF_SAMPLES=OFF ;;
    libogg)
      # Its CMake size checks fail under emscripten; its configure script does not.
      autotools_lib ogg "$dir" ;;
    libvorbis)
      cmake_lib vorbis "$dir" -DBUILD_TESTING=OFF ;;
    libtheora)
      # Decoder only, plain C (no x86 assembly in wasm).
      rm -rf "$work/build-theora" && cp -a "$dir" "$work/build-theora"
      (cd "$work/build-theora" &&
        emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" \
          --disable-shared --enable-static --disable-asm --disable-encode --disable-examples \
          --disable-oggtest --disable-vorbistest --disable-sdltest --disable-spec \
          --with-ogg="$prefix" &&
        emmake make -j "$jobs" -C lib && emmake make -C lib install &&
        emmake make -C include install && emmake make install-pkgconfigDATA) >"$work/theora.log" 2>&1 ||
        { tail -30 "$work/theora.log"; exit 1; } ;;
    libsdl2-mixer)
      # Ogg Vorbis through libvorbisfile; no other codec is used by the game.
      cmake_lib sdl2-mixer "$dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF ;;
    sqlite3)
      # The amalgamation is generated from the source tree with the host's tools, then
      # compiled with emcc, for size: the store reads and writes a few rows. In the browser the
      # file lives in memory and the page writes it to IndexedDB after each commit: an fsync there has nothing to do (and would have to
      # suspend the program), and the shared memory of a WAL journal does not exist.
      rm -rf "$work/build-sqlite" && mkdir -p "$work/build-sqlite"
      (cd "$work/build-sqlite" && env -u CFLAGS -u CXXFLAGS "$dir/configure" >/dev/null &&
        make sqlite3.c OPTS="$sqlite_omit" >/dev/null &&
        emcc -Os -DNDEBUG -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
          -DSQLITE_NO_SYNC $sqlite_trim $sqlite_omit -c sqlite3.c \
          -o sqlite3.o &&
        emar rcs libsqlite3.a sqlite3.o && mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" &&
        cp libsqlite3.a "$prefix/lib/" && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
        >"$work/sqlite.log" 2>&1 || { tail -30 "$work/sqlite.log"; exit 1; }
      printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: SQLite\nDescription: SQL database engine\nVersion: 3.40.1\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
        "$prefix" >"$prefix/lib/pkgconfig/sqlite3.pc" ;;
    nlohmann-json3)
      cmake_lib json "$dir" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
  esac
  mark_done "$name"
  echo "web deps: $name built in $((SECONDS - started)) s"
}

fetch_sources
for p in "${packages[@]}"; do build_one "${p%%=*}"; done
echo "web deps: ready in $prefix"
