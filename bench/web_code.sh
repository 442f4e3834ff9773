#!/usr/bin/env bash
# The web build's code by library: the bytes of function bodies in game.wasm, from a second link
# of the same objects that keeps the functions' names (build-web/named/).
#   bench/web_code.sh [TOP]    # TOP: also list the TOP largest functions of each library
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web_build.sh >/dev/null
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimizer needs Debian's acorn
mkdir -p build-web/named
link=$(cd build-web && ninja -t commands game | tail -1)
(cd build-web && eval "${link/ -o game.js / --profiling-funcs -o named/game.js }")
lib=build-web/deps/prefix/lib
python3 bench/web_code_size.py build-web/named/game.wasm \
  $lib/lib{SDL2_ttf,SDL2_mixer,harfbuzz,freetype,SDL2,png16,theoradec,vorbisfile,vorbis,ogg}.a \
  $lib/lib{sqlite3,z}.a --objects build-web/CMakeFiles/game.dir/src:game --top "${1:-0}"
