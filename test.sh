#!/usr/bin/env bash
# Builds the game and runs the whole test suite.
#   ./test.sh            # normal build in build/
#   ./test.sh asan       # AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh tsan       # ThreadSanitizer build in build-tsan/ (the unit tests)
#   ./test.sh web        # the web site in build-web/site, tested in headless Chromium
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
mode="${1:-normal}"
case "$mode" in
  normal) dir=build; flags=(-DDICEDARE_WERROR=ON -DDICEDARE_TESTS=ON -DDICEDARE_BENCH=ON) ;;
  asan) dir=build-asan; flags=(-DDICEDARE_SANITIZE=ON -DDICEDARE_TESTS=ON -DDICEDARE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  tsan) dir=build-tsan; flags=(-DDICEDARE_TSAN=ON -DDICEDARE_BENCH=OFF) ;;
  web) dir=build; flags=(-DDICEDARE_WERROR=ON -DDICEDARE_TESTS=ON -DDICEDARE_BENCH=ON) ;;
  *) echo "usage: $0 [normal|asan|tsan|web]" >&2; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"  # JOBS=N caps the build and test jobs
if [ "$mode" = web ]; then
  # The desktop program renders the frames the browser's are compared with.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" --target dicedare
  tools/web_build.sh
  tools/web_test_deps.sh
  exec node --test --test-concurrency=1 tests/web/
fi
if [ "$mode" = tsan ]; then
  # The threads of the game are the ad service's worker, the hand-over to the scene thread, the
  # sound's clip decoder and the NATS client's threads of a room.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" --target dicedare_tests dicedare_audio_tests dicedare_nats_tests
  TSAN_OPTIONS=halt_on_error=1 "$dir/tests/dicedare_tests" --gtest_brief=1
  TSAN_OPTIONS=halt_on_error=1 "$dir/tests/dicedare_audio_tests" --gtest_brief=1
  TSAN_OPTIONS=halt_on_error=1 tests/rooms/with_nats.sh "$dir/tests/dicedare_nats_tests" --gtest_brief=1
  exit
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
log="$dir/ctest.log"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" | tee "$log"
# A test that skipped did not run: that fails the suite. What the tests need comes from
# tools/deps.sh test; no test of the project may skip.
if grep -q "(Skipped)" "$log"; then
  echo "test.sh: these tests skipped, so the suite fails:" >&2
  grep "(Skipped)" "$log" >&2
  exit 1
fi
