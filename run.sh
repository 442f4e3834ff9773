#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to dicedare (see ./run.sh --help).
#   ./run.sh --web [PORT]   # builds the web site and serves it on 127.0.0.1 (default port 8080)
#   ./run.sh --rooms [ARGS] # with phones as controllers: a NATS server and the join page on
#                           # this machine's LAN address, then the game (docs/rooms.md)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  port="${2:-8080}"
  tools/web_build.sh
  echo "Dice & Dare in a browser: http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
if [ "${1:-}" = "--rooms" ]; then
  shift
  tools/deps.sh rooms
  exec tools/rooms_run.sh "$@"
fi
tools/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDICEDARE_TESTS=OFF -DDICEDARE_BENCH=OFF >/dev/null
cmake --build build --target dicedare dicedare_assets
exec build/dicedare "$@"
