#!/usr/bin/env bash
# Builds the game's static web site into build-web/site (see README, "Play in a browser").
# (The fonts are cut with Debian's fonttools, which lives with Debian's Python.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-web
tools/web_deps.sh "$build"
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimizer needs Debian's acorn
/usr/bin/python3 tools/web_site.py fonts "$build/data/fonts"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target game
python3 tools/web_site.py site "$build"
echo "web site: $PWD/$build/site"
