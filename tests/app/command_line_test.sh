#!/usr/bin/env bash
# Exit codes and messages of the program for a missing display, bad options, scripts from any
# kind of file and damaged files: each case is the arguments, the exit code and a piece of what
# the program must say.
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
check 2 "--screenshot-size needs WIDTHxHEIGHT" --screenshot-size 780
# Rooms: the phones need the server's WebSocket address and the join page's.
check 2 "needs --rooms-join URL" --headless --script /dev/null --rooms-server nats://127.0.0.1:1
check 2 "needs --rooms-phones URL" --headless --script /dev/null \
  --rooms-server nats://127.0.0.1:1 --rooms-join http://127.0.0.1:9/join.html
check 2 "go with --rooms-server" --headless --script /dev/null --rooms-join http://h/join.html

# A script is read to its end from any readable stream; what it printed and its exit code.
play() {
  local code="$1" says="$2"
  shift 2
  local out rc
  out=$(timeout 20 "$bin" --assets "$assets" --data-dir :memory: --ads off --headless "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$code" ] || [[ "$out" != *"$says"* ]]; then
    echo "FAIL: dicedare $*: exit $rc (want $code), said: $out (want: $says)"
    failed=1
  fi
}
play 1 "line 1: expected scene 3, got scene 0" --script <(printf 'expect scene 3\n')
mkfifo "$tmp/fifo"
(printf 'expect scene 0\nexpect scene 2\n' >"$tmp/fifo" &)
play 1 "line 2: expected scene 2, got scene 0" --script "$tmp/fifo"
play 1 "line 1: expected scene 1, got scene 0" --script /dev/stdin < <(printf 'expect scene 1\n')
play 2 "line 1: unknown command" --script /proc/self/cmdline
: >"$tmp/empty.txt"
for empty in "$tmp/empty.txt" /dev/null; do
  out=$("$bin" --assets "$assets" --data-dir :memory: --ads off --headless --script "$empty" 2>&1)
  rc=$?
  if [ "$rc" -ne 0 ] || [ "$out" != "script finished: 0 expectations held" ]; then
    echo "FAIL: an empty script ($empty): exit $rc, said: $out"
    failed=1
  fi
done
play 2 "cannot read the script $tmp/none.txt" --script "$tmp/none.txt"
# With rooms off, the driver's room verbs say so; a room that cannot reach its server says why.
play 1 "rooms are off" --script <(printf 'room open\n')
play 1 "the room did not open: connecting to nats://127.0.0.1:1" --script <(printf 'room open\n') \
  --rooms-server nats://127.0.0.1:1 --rooms-phones ws://127.0.0.1:1 --rooms-join http://h/j.html
play 2 "cannot read the script /proc/self/mem" --script /proc/self/mem  # opens, but reads fail

# A store file that another program gave a key that is not UTF-8: dump says so and fails.
mkdir -p "$tmp/foreign"
printf 'store dilst 2\n' | "$bin" --assets "$assets" --data-dir "$tmp/foreign" --ads off \
  --headless --script - >/dev/null
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert into store values (cast(x'"'"'61ff'"'"' as text), 7)")
db.commit()' "$tmp/foreign/store.sqlite"
out=$(printf 'dump\n' | "$bin" --assets "$assets" --data-dir "$tmp/foreign" --ads off --headless \
  --script - 2>&1)
rc=$?
if [ "$rc" -ne 1 ] || [[ "$out" != *'stored key "a\xff"'* ]]; then
  echo "FAIL: dump of a key that is not UTF-8: exit $rc, said: $out"
  failed=1
fi

# The first start takes the locale's language, when the game has it, and keeps it; a later
# start in another locale keeps the choice, and takes its own where none was made.
for case in "de_DE.UTF-8:5:5" "ko_KR.UTF-8:absent:3" "C:absent:3"; do
  IFS=: read -r locale first kept <<<"$case"
  rm -rf "$tmp/locale"
  out=$(printf 'expect store dilst %s\n' "$first" | env -u LC_ALL -u LC_MESSAGES LANG="$locale" \
    "$bin" --assets "$assets" --data-dir "$tmp/locale" --ads off --headless --script - 2>&1)
  rc=$?
  out2=$(printf 'expect store dilst %s\n' "$kept" | env LC_ALL=fr_FR.UTF-8 \
    "$bin" --assets "$assets" --data-dir "$tmp/locale" --ads off --headless --script - 2>&1)
  rc2=$?
  if [ "$rc" -ne 0 ] || [ "$rc2" -ne 0 ]; then
    echo "FAIL: a first start in the locale $locale: $out / then in French: $out2"
    failed=1
  fi
done

# Damaged scene files are reported by file and field, by --check-scenes and by a start.
mkdir -p "$tmp/assets"
for f in "$assets"/*; do ln -s "$f" "$tmp/assets/"; done
rm "$tmp/assets/scenes"
mkdir "$tmp/assets/scenes"
cp "$assets"/scenes/*.json "$tmp/assets/scenes/"
printf '{"size":[1e400,1],"objects":[]}' >"$tmp/assets/scenes/menu.json"
says='scenes/menu.json: field "size[0]": not valid JSON'
out=$("$bin" --assets "$tmp/assets" --check-scenes 2>&1)
rc=$?
[ "$rc" -eq 1 ] && [[ "$out" == *"error: $says"* ]] ||
  { echo "FAIL: --check-scenes on a number out of range: exit $rc, said: $out"; failed=1; }
out=$(printf 'expect scene 0\n' | "$bin" --assets "$tmp/assets" --data-dir :memory: --headless \
  --script - 2>&1)
rc=$?
[ "$rc" -eq 1 ] && [[ "$out" == *"$says"* ]] ||
  { echo "FAIL: a start on a number out of range: exit $rc, said: $out"; failed=1; }
exit "$failed"
