#!/usr/bin/env bash
# Opens the real window under Xvfb, taps through the menu into a board, rolls the dice and
# closes: proves the game starts and runs with a display.
set -euo pipefail
bin="${1:-build/dicedare}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$tmp" --ads off --quit-after 3 --script tools/window_smoke.txt
echo "window smoke run: ok"
