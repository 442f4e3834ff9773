#!/usr/bin/env bash
# Another program holds the store's write lock for HOLD seconds (default 10) while a player,
# in a real window on Xvfb, keeps changing the language, each change flushed.
# Prints how long each click waited for its frame while the lock was held (presents counted by
# bench/present_probe.cpp) and checks that the language last chosen is the one stored, the
# window closed by the player 0.3 s after the lock was let go.
#   bench/store_lock.sh [HOLD] [BUILD]       # BUILD defaults to build
set -euo pipefail
hold="${1:-10}"
build="$(realpath "${2:-build}")"
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$build/dicedare"
probe="$build/bench/libpresent_probe.so"
for tool in xdotool python3; do
  command -v "$tool" >/dev/null || { echo "store_lock: needs $tool" >&2; exit 2; }
done
[ -x "$bin" ] && [ -f "$probe" ] || { echo "store_lock: build $build first" >&2; exit 2; }
. "$here/bench/xvfb.sh"
start_xvfb store_lock
data="$tmp/data"
headless=("$bin" --headless --ads off --assets "$here/assets" --data-dir "$data" --script -)
printf 'store dilst 1\n' | "${headless[@]}" >/dev/null

# The other program: takes the write lock, says so, keeps it for $hold seconds.
python3 - "$data/store.sqlite" "$hold" "$tmp/locked" <<'PY' &
import sqlite3, sys, time, pathlib
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN IMMEDIATE")
pathlib.Path(sys.argv[3]).write_text("locked")
time.sleep(float(sys.argv[2]))
db.execute("COMMIT")
db.close()
PY
holder=$!
for _ in $(seq 50); do [ -s "$tmp/locked" ] && break; sleep 0.1; done

count="$tmp/presents"
DISPLAY="$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" PRESENT_COUNT_FILE="$count" \
  "$bin" --ads off --assets "$here/assets" --data-dir "$data" --window-size 1280x720 \
  2>"$tmp/err" &
game=$!
trap 'kill "$game" "$holder" "$xvfb" 2>/dev/null; rm -rf "$tmp"; true' EXIT
win=$(DISPLAY="$display" xdotool search --sync --name 'Dice & Dare' | head -1)
sleep 1
# The intro's language button, top right: a click moves to the next language. After each click,
# the time until the window presents a new frame (xdotool's own time included).
read -r clicks slowest median held_ms < <(python3 - "$count" "$display" "$win" "$holder" <<'PY'
import os, struct, subprocess, sys, time
count_file, display, win, holder = sys.argv[1:]
def presents():
    with open(count_file, "rb") as f:
        return struct.unpack("<Q", f.read(8))[0]
def holding():
    return os.path.exists(f"/proc/{holder}") and open(f"/proc/{holder}/stat").read().split()[2] != "Z"
env = dict(os.environ, DISPLAY=display)
waits, start = [], time.monotonic()
while holding():
    time.sleep(0.15)  # the frames of the last click are out
    before, clicked = presents(), time.monotonic()
    subprocess.run(["xdotool", "mousemove", "--window", win, "1216", "40", "click", "1"], env=env, check=True)
    while presents() == before and time.monotonic() - clicked < 5:
        time.sleep(0.002)
    waits.append(time.monotonic() - clicked)
held = time.monotonic() - start
waits.sort()
print(len(waits), round(waits[-1] * 1000), round(waits[len(waits) // 2] * 1000), round(held * 1000))
PY
)
sleep 0.3
kill -TERM "$game"
wait "$game" || true
stored=$(printf 'dump\n' | "${headless[@]}" | python3 -c "import json,sys; print(json.loads(sys.stdin.readline())['store'].get('dilst'))")
# What as many changes from the first language leave, by the game itself.
expected=$( (printf 'store dilst 1\n'; for _ in $(seq "$clicks"); do printf 'call dıldegıs.dildegistir\n'; done; printf 'dump\n') |
  "$bin" --headless --ads off --assets "$here/assets" --data-dir "$tmp/reference" --script - |
  python3 -c "import json,sys; print([json.loads(l) for l in sys.stdin if l.startswith('{')][-1]['store'].get('dilst'))")
echo "lock held ${held_ms} ms: ${clicks} clicks, from a click to its frame: median ${median} ms, slowest ${slowest} ms; stored dilst ${stored}, chosen ${expected}"
grep -v '^$' "$tmp/err" | sed 's/^/  stderr: /' || true
if [ "$stored" != "$expected" ]; then
  echo "store_lock: the language chosen last is not the one stored" >&2
  exit 1
fi
