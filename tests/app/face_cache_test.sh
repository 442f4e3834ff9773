#!/usr/bin/env bash
# The faces found on an earlier run are kept in the user's cache folder: the frame drawn is
# byte for byte the same whether the cache is made, used, damaged or cannot be written, a cache
# that still fits is used as it is, and a damaged one is made anew; the same with the CJK face's
# cuts kept beside it, or one of them missing.
#   tests/app/face_cache_test.sh BINARY ASSETS
set -uo pipefail
bin="$1"
assets="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
shot() {  # CACHE_HOME PNG
  XDG_CACHE_HOME="$1" SDL_AUDIODRIVER=dummy timeout 60 "$bin" --assets "$assets" \
    --data-dir :memory: --ads off --seed 1 --screenshot "$2" >/dev/null 2>"$tmp/err" ||
    fail "the screenshot with the cache folder $1: $(cat "$tmp/err")"
}
cache="$tmp/cache/dicedare/faces"
shot "$tmp/cache" "$tmp/made.png"
[ -s "$cache" ] || fail "no cache was written"
before=$(stat -c '%i %y' "$cache")
shot "$tmp/cache" "$tmp/used.png"
[ "$(stat -c '%i %y' "$cache")" = "$before" ] || fail "a cache that still fits was written again"
cmp -s "$tmp/made.png" "$tmp/used.png" || fail "the frame differs when drawn from the cache"
# The CJK face's cuts, made on the first start for the next: drawn the same as the whole face,
# and one weight missing leaves the whole face to serve both until it is made again.
cuts="$tmp/cache/dicedare/cuts"
[ "$(ls "$cuts" 2>/dev/null | grep -c '\.otf$')" -eq 2 ] || fail "the CJK face's two cuts were not made"
rm -f "$cuts"/*Bold*
shot "$tmp/cache" "$tmp/half-cut.png"
cmp -s "$tmp/made.png" "$tmp/half-cut.png" || fail "the frame differs with one cut missing"
[ "$(ls "$cuts" | grep -c '\.otf$')" -eq 2 ] || fail "a missing cut was not made again"
head -c 300 "$cache" >"$tmp/cut" && cp "$tmp/cut" "$cache"
shot "$tmp/cache" "$tmp/damaged.png"
cmp -s "$tmp/made.png" "$tmp/damaged.png" || fail "the frame differs with a damaged cache"
[ "$(stat -c %s "$cache")" -gt 300 ] || fail "a damaged cache was not made anew"
touch "$tmp/not-a-folder"
shot "$tmp/not-a-folder" "$tmp/unwritable.png"
cmp -s "$tmp/made.png" "$tmp/unwritable.png" || fail "the frame differs when no cache can be kept"
exit "$failed"
