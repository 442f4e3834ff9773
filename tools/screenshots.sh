#!/usr/bin/env bash
# Renders the README's screenshots with the headless backend:  tools/screenshots.sh [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/dicedare}"
out=docs/screenshots
mkdir -p "$out"
# shot NAME SCRIPT [OPTIONS...]: the options go to the game (--window-size 500x900 for the
# portrait layout of a tall window).
shot() {
  local name=$1 script=$2
  shift 2
  printf '%b' "$script" | "$bin" --headless --data-dir :memory: --seed 1 --ads off "$@" \
    --script - --screenshot "$out/$name.png" >/dev/null
}
menu='tap IntroStart\nframes 2\n'
board2_card='load board2\ntap tutorıal-close\ntick-ms 5000\nroll 3\ntap Dice\nseconds 3\n'
board4='load board4\ntap tutorıal-close\nroll 2\ntap Dice\nseconds 3\ntap cbutton\nroll 4\ntap Dice\nseconds 3\n'
shot menu "$menu"
shot board2-card "$board2_card"
shot board4 "$board4"
# A whole two-player game on rigged sixes, every card done: player 1 wins.
turns=$(for _ in 1 2 3 4 5 6 7 8; do printf 'tap Dice\\nseconds 4\\ntap cbutton\\n'; done)
shot board2-win "load board2\ntap tutorıal-close\nroll 6 6 6 6 6 6 6 6 6\n${turns}tap Dice\nseconds 4\n"
shot menu-portrait "$menu" --window-size 500x900
shot board2-card-portrait "$board2_card" --window-size 500x900
shot board4-portrait "$board4" --window-size 500x900
echo "screenshots in $out"
