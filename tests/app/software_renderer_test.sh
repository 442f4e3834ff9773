#!/usr/bin/env bash
# The real window on an X server (Xvfb) with SDL's software renderer, however it is chosen: by
# the game itself, by --renderer software, by SDL_RENDER_DRIVER=software alone, or by the two
# variables together. Each time its frame buffer is the window system's own: no OpenGL library
# is loaded (SDL otherwise keeps that frame buffer in a texture of an OpenGL renderer, Mesa's
# software one here, with its dozens of threads and a hundred megabytes).
#   tests/app/software_renderer_test.sh BINARY ASSETS
set -uo pipefail
bin="$1"
assets="$2"
if [ "${SOFTWARE_RENDERER_INSIDE:-}" != 1 ]; then
  SOFTWARE_RENDERER_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
# case NAME VARIABLES... -- OPTIONS...: the game runs until the renderer is made (its log line),
# then what it has mapped and how many threads it runs are read.
run_case() {
  local name="$1"
  shift
  local vars=()
  while [ "$1" != "--" ]; do
    vars+=("$1")
    shift
  done
  shift
  env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION "${vars[@]}" SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER=dummy SDL_LOGGING=render=info "$bin" --assets "$assets" --data-dir :memory: \
    --ads off --quit-after 5 "$@" >/dev/null 2>"$tmp/$name.err" &
  local pid=$!
  for _ in $(seq 100); do
    grep -q "renderer: " "$tmp/$name.err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -q "renderer: software" "$tmp/$name.err"; then
    fail "$name: no software renderer: $(cat "$tmp/$name.err")"
  else
    sleep 0.3  # the first frame: the frame buffer is in use
    local gl threads
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended early: $(cat "$tmp/$name.err")"
    gl=$(grep -oE '[^/ ]*(libGLX_mesa|_dri|libGL)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ')
    threads=$(ls "/proc/$pid/task" | wc -l)
    [ -z "$gl" ] || fail "$name: OpenGL is loaded for the frame buffer: $gl"
    [ "$threads" -le 8 ] || fail "$name: $threads threads"
    echo "$name: ${gl:-no OpenGL}, $threads threads"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
# This machine has no GPU to render with, or is told that it has none.
run_case chosen LIBGL_ALWAYS_SOFTWARE=1 --
run_case option -- --renderer software
run_case variable SDL_RENDER_DRIVER=software --
run_case variables SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 --
exit "$failed"
