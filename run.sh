#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to dicedare (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDICEDARE_TESTS=OFF -DDICEDARE_BENCH=OFF >/dev/null
cmake --build build --target dicedare dicedare_assets
exec build/dicedare "$@"
