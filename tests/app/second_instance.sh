#!/usr/bin/env bash
# Two games on one data folder: while one runs (a real window, on SDL's dummy video driver), a
# second start says the game is already running and exits 1 without touching the store; the
# first game's values stay as it wrote them.
#   tests/app/second_instance.sh BINARY ASSETS
set -euo pipefail
bin="$1"
assets="$2"
tmp=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$tmp"' EXIT
game=("$bin" --assets "$assets" --ads off --data-dir "$tmp/data")
fail() {
  echo "second_instance: $*" >&2
  exit 1
}

printf 'store canst 4\n' | "${game[@]}" --headless --script - >/dev/null
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${game[@]}" --quit-after 60 >"$tmp/first.out" 2>&1 &
first=$!
# The write-ahead log exists while the first game has the store open, so it holds the folder.
for _ in $(seq 400); do
  [ -e "$tmp/data/store.sqlite-wal" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended early: $(cat "$tmp/first.out")"
  sleep 0.05
done
[ -e "$tmp/data/store.sqlite-wal" ] || fail "the first game never opened its store"

rc=0
printf 'store canst 0\n' | "${game[@]}" --headless --script - >"$tmp/second.out" 2>"$tmp/second.err" || rc=$?
[ "$rc" -eq 1 ] || fail "the second start exited with $rc, not 1"
grep -q "already running with its data in $tmp/data" "$tmp/second.err" ||
  fail "the second start did not say the game is running: $(cat "$tmp/second.err")"
! grep -q "script finished" "$tmp/second.out" || fail "the second start ran its script"

kill "$first"
wait "$first" || true
first=
printf 'expect store canst 4\n' | "${game[@]}" --headless --script - >"$tmp/after.out" 2>&1 ||
  fail "the first game's value is gone: $(cat "$tmp/after.out")"
ls "$tmp/data" | grep -q damaged && fail "a store file was moved aside"
echo "second_instance: ok"
