#!/usr/bin/env bash
# Instructions from exec to the first presented frame, the game against the bare SDL2 program
# of bench/startup.sh, counted by callgrind (the count is the same run after run, where times on
# a busy machine are not). Each program runs once untimed first (caches warm: the game's face
# cache in a folder of the run), then under callgrind with a dump before its first
# SDL_RenderPresent, on a private Xvfb with the x11 video driver and the dummy audio driver.
#
#   bench/startup_instructions.sh [BUILD_DIR] [software|default]   # default: build, default
#   STARTUP_BEFORE=OLD_BUILD_DIR bench/startup_instructions.sh ...  # an earlier build's game too
#
# Prints both counts and their ratio; exits 1 when the ratio is above 1.2.
set -euo pipefail

build="$(realpath "${1:-build}")"
environment="${2:-default}"
game="$build/dicedare"
minimal="$build/bench/minimal_sdl"
for f in "$game" "$minimal"; do
  [ -e "$f" ] || { echo "startup_instructions: missing $f (build with the benchmarks)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "startup_instructions: needs valgrind" >&2; exit 2; }
renderer=(-u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION)
case "$environment" in
  software) renderer=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
  default) ;;
  *) echo "usage: $0 [BUILD_DIR] [software|default]" >&2; exit 2 ;;
esac

. "$(dirname "$0")/xvfb.sh"
start_xvfb startup_instructions

count() {  # NAME PROGRAM ARGS...: instructions to the first present
  local name="$1"
  shift
  env "${renderer[@]}" DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    XDG_CACHE_HOME="$tmp/cache" "$@" >/dev/null 2>&1
  env "${renderer[@]}" DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    XDG_CACHE_HOME="$tmp/cache" valgrind --tool=callgrind --dump-before=SDL_RenderPresent \
    --callgrind-out-file="$tmp/$name.%p" "$@" >/dev/null 2>"$tmp/$name.log" || {
    echo "startup_instructions: $name failed under callgrind:" >&2
    tail -5 "$tmp/$name.log" >&2
    exit 2
  }
  local first
  first=$(ls "$tmp/$name".*.1 2>/dev/null | head -1)
  [ -n "$first" ] || { echo "startup_instructions: $name presented no frame" >&2; exit 2; }
  sed -n 's/^totals: //p' "$first"
}

# A start of a second or so first, as a player's first start lasts: the caches it makes on a
# thread meanwhile (the CJK face's cuts) are there for the counted start, as from a player's
# second start on.
warm() {
  env "${renderer[@]}" DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    XDG_CACHE_HOME="$tmp/cache" "$1" --quit-after 1 --ads off --data-dir "$tmp/warm" \
    >/dev/null 2>&1
}
bare=$(count minimal "$minimal")
warm "$game"
ours=$(count game "$game" --quit-after 0.001 --ads off --data-dir "$tmp/data")
was=0
if [ -n "${STARTUP_BEFORE:-}" ]; then  # an earlier build's game too, for the record
  warm "$(realpath "$STARTUP_BEFORE")/dicedare"
  was=$(count before "$(realpath "$STARTUP_BEFORE")/dicedare" --quit-after 0.001 --ads off \
    --data-dir "$tmp/data-before")
fi
python3 - "$bare" "$ours" "$environment" "$was" <<'PY'
import sys
bare, game, env, was = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
ratio = game / bare
print(f"{env} environment, instructions from exec to the first present: "
      f"game {game / 1e6:.1f} M, bare program {bare / 1e6:.1f} M, x{ratio:.3f} (goal: at most x1.20)")
if was:
    print(f"  the earlier build: {was / 1e6:.1f} M, x{was / bare:.3f}")
sys.exit(0 if ratio <= 1.2 else 1)
PY
