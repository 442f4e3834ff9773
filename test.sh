#!/usr/bin/env bash
# Builds the game and runs the whole test suite.
#   ./test.sh            # normal build in build/
#   ./test.sh asan       # AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
mode="${1:-normal}"
case "$mode" in
  normal) dir=build; flags=(-DDICEDARE_WERROR=ON) ;;
  asan) dir=build-asan; flags=(-DDICEDARE_SANITIZE=ON -DDICEDARE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  *) echo "usage: $0 [normal|asan]" >&2; exit 2 ;;
esac
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
