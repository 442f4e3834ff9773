#!/usr/bin/env bash
# Idle disk writes: the real windowed game under Xvfb, first in the menu, then on the two-player
# board, each for SECONDS after start-up has settled, must write nothing to the store. Shown from
# the operating system's own records:
#   - /proc/PID/io: write_bytes (bytes the process sent towards the disk, any file), and wchar /
#     syscw (every write call, the X server's socket included) for scale;
#   - strace attached for the whole window: every write, sync, truncate, open, rename or unlink
#     on a store file (store.sqlite, -wal, -shm);
#   - the store files' size, modification time and SHA-256 before and after (the -shm file is
#     mapped into memory, so writes to it would show only there).
# A headless run first leaves the store populated, with a life period so long that no life is
# due while the menu is open. Each windowed run first closes the intro or the tutorial panel.
#
#   bench/idle_writes.sh [SECONDS] [BINARY]    # default 60 s per scene; BINARY build/dicedare
#
# Exits 1 when anything was written to the store.
set -euo pipefail

secs="${1:-60}"
bin="$(realpath "${2:-build/dicedare}")"
settle=5
for tool in Xvfb strace sha256sum; do
  command -v "$tool" >/dev/null || { echo "idle_writes: needs $tool" >&2; exit 2; }
done
[ -x "$bin" ] || { echo "idle_writes: no game binary at $bin" >&2; exit 2; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb idle_writes
data="$tmp/data"
# The renderer of a machine without a GPU, as in bench/startup.sh.
export DISPLAY="$display" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# The menu writes back its own period and counter every frame: restart so that it reads these.
# The period is the longest the menu takes (a day): no life comes due while it runs.
"$bin" --headless --data-dir "$data" --script - >"$tmp/populate.out" <<'EOF' ||
store verilenst 86400
store canst 3
store dilst 2
store gpst 7
restart
tap IntroStart
frames 120
expect store verilenst 86400
expect store gpst 7
EOF
  { echo "idle_writes: the store could not be populated: $(cat "$tmp/populate.out")" >&2; exit 2; }

io() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/io"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
files_state() {
  for f in "$data"/store.sqlite*; do
    printf '%s %s %s %s\n' "$(basename "$f")" "$(stat -c '%s %Y' "$f")" \
      "$(stat -c '%y' "$f" | cut -d' ' -f2)" "$(sha256sum "$f" | cut -c1-16)"
  done
}

failed=0
phase() {
  local name="$1"
  shift
  "$bin" --data-dir "$data" --quit-after $((settle + secs + 3)) "$@" >"$tmp/$name.out" 2>&1 &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "idle_writes: the game ended early: $(cat "$tmp/$name.out")" >&2; exit 2; }
  strace -f -y -qq -e trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,ftruncate,fallocate,openat,rename,renameat,renameat2,unlink,unlinkat \
    -o "$tmp/$name.strace" -p "$pid" 2>/dev/null &
  local tracer=$!
  sleep 0.5
  local wb0 wc0 sc0 cpu0 before after
  wb0=$(io "$pid" write_bytes) wc0=$(io "$pid" wchar) sc0=$(io "$pid" syscw) cpu0=$(cpu_ticks "$pid")
  before=$(files_state)
  sleep "$secs"
  local wb1 wc1 sc1 cpu1
  wb1=$(io "$pid" write_bytes) wc1=$(io "$pid" wchar) sc1=$(io "$pid" syscw) cpu1=$(cpu_ticks "$pid")
  after=$(files_state)
  kill "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  wait "$pid" || { echo "idle_writes: the game failed: $(cat "$tmp/$name.out")" >&2; exit 2; }
  local store_calls
  store_calls=$(grep -c 'store\.sqlite' "$tmp/$name.strace" || true)
  echo "$name, ${secs} s after ${settle} s of start-up:"
  echo "  /proc io: write_bytes +$((wb1 - wb0)), wchar +$((wc1 - wc0)) in $((sc1 - sc0)) write calls (the X server's socket included)"
  echo "  CPU time of the game meanwhile: $(((cpu1 - cpu0) * 1000 / $(getconf CLK_TCK))) ms (under strace)"
  echo "  strace: $store_calls calls on store files of $(wc -l <"$tmp/$name.strace") traced"
  grep 'store\.sqlite' "$tmp/$name.strace" | head -5 | sed 's/^/    /' || true
  if [ "$before" = "$after" ]; then
    echo "  store files unchanged (size, mtime, sha256):"
  else
    echo "  store files CHANGED:"
    diff <(echo "$before") <(echo "$after") | sed 's/^/    /' || true
  fi
  echo "$after" | sed 's/^/    /'
  if [ "$((wb1 - wb0))" -ne 0 ] || [ "$store_calls" -ne 0 ] || [ "$before" != "$after" ]; then
    failed=1
  fi
}

# Each phase first closes the panel a scene opens with (the intro, the tutorial).
echo 'tap IntroStart' >"$tmp/menu.txt"
echo 'tap tutorıal-close' >"$tmp/board2.txt"
phase menu --scene menu --script "$tmp/menu.txt"
phase board2 --scene board2 --script "$tmp/board2.txt"
if [ "$failed" -eq 0 ]; then
  echo "idle_writes: 0 bytes written to the store in the menu and on the board"
else
  echo "idle_writes: the store was written while idle"
fi
exit "$failed"
