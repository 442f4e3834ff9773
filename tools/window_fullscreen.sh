#!/usr/bin/env bash
# F11 and Escape in the real window on an X server with no window manager (Xvfb alone): the
# window must really cover the screen in fullscreen, and get its size back after, instead of
# the game drawing a screen-sized frame into the old window, cropped.
#   tools/window_fullscreen.sh [BINARY]
set -euo pipefail
bin="${1:-build/dicedare}"
if ! command -v xdotool >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xdotool >/dev/null
  else
    echo "window_fullscreen: needs sudo apt-get install -y xdotool" >&2
    exit 1
  fi
fi
if [ "${WINDOW_FULLSCREEN_INSIDE:-}" != 1 ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  WINDOW_FULLSCREEN_INSIDE=1 DATA="$tmp" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$bin"
  exit
fi
"$bin" --data-dir "$DATA" --ads off --quit-after 20 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
win=$(xdotool search --sync --name 'Dice & Dare' | head -1)
size() { xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}'; }
wait_for() {  # the window's size, within two seconds
  for _ in $(seq 20); do
    [ "$(size)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "window_fullscreen: $2: the window is $(size), not $1" >&2
  kill "$game"
  wait "$game" 2>/dev/null || true
  exit 1
}
xdotool windowfocus --sync "$win"
before=$(size)
xdotool key F11
wait_for 1600x900 "after F11"
xdotool key Escape  # the intro's start button: a panel closes first
sleep 0.3
xdotool key Escape
wait_for "$before" "after Escape"
xdotool key F11
wait_for 1600x900 "after a second F11"
xdotool key F11
wait_for "$before" "after F11 again"
kill "$game"
wait "$game" 2>/dev/null || true
trap - EXIT
echo "window fullscreen: ok (windowed $before, fullscreen 1600x900)"
