#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its
# committed seed corpus:  tools/fuzz.sh [SECONDS_EACH]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if ! command -v clang++ >/dev/null; then
  [ "$(id -u)" -eq 0 ] && apt-get install -y -qq clang >/dev/null
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDICEDARE_FUZZ=ON -DDICEDARE_TESTS=OFF -DDICEDARE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target scene_fuzz script_fuzz store_fuzz input_fuzz intent_fuzz \
  saved_game_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in scene script store input intent saved_game; do
  mkdir -p "$work/$target"
  cp -r fuzz/corpus/$target/. "$work/$target/"
  # The scene fuzzer starts from the game's real scene files beside its small fixture.
  [ "$target" = scene ] && cp assets/scenes/*.json "$work/$target/"
  # A dictionary of the format's words lets the fuzzer build well-formed input early.
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "fuzzing $target for ${seconds}s"
  build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    "${dict[@]}" -print_final_stats=0 "$work/$target" 2>"$work/$target.log" ||
    { tail -50 "$work/$target.log"; exit 1; }
  grep -E "^#[0-9]+.*DONE" "$work/$target.log" | tail -1 || true
done
echo "fuzzing: no crash"
