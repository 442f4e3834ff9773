#!/usr/bin/env bash
# Exit codes and messages of the program for a missing display and for bad options: each case
# is the arguments, the exit code and a piece of what stderr must say.
#   tests/app/command_line_test.sh BINARY ASSETS
set -uo pipefail
bin="$1"
assets="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
check() {
  local code="$1" says="$2"
  shift 2
  local out rc
  out=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$bin" --assets "$assets" --data-dir "$tmp/data" "$@" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne "$code" ] || [[ "$out" != *"$says"* ]]; then
    echo "FAIL: dicedare $*: exit $rc (want $code), said: $out (want: $says)"
    failed=1
  fi
}
# No display: a message with the way to run headless, exit 1, never a window nobody sees.
check 1 "needs a display" --ads off
check 1 "--headless --script FILE" --ads off --quit-after 30
check 2 "positive number of seconds" --quit-after nan
check 2 "positive number of seconds" --quit-after inf
check 2 "positive number of seconds" --quit-after -1
check 2 "is a folder" --headless --script "$tmp"
check 2 "software or gpu" --renderer vulkan
exit "$failed"
