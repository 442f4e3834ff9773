#!/usr/bin/env bash
# The game's frames in a real window under Xvfb (bench/window_bench.cpp): CPU per presented frame
# through a game of real-time turns at 1280x720 and 3840x2160, heap blocks asked for in the
# presented frames of a steady scene, a blinking caret and a token's walks, and the CPU of the
# window left alone afterwards (sound on SDL's dummy driver, as in bench/player_env.sh).
# Given several build folders (this tree's and another's, say), the runs alternate between
# them in one session, so their figures compare.
#
#   bench/window_bench.sh [RUNS] [BUILD_DIR...]   # defaults: 3, build
#
# Exits 1 when the first build misses a goal: p99 at most 2 ms at 1280x720 and 8 ms at
# 3840x2160, no heap block in a presented frame of the steady, caret and walk plays, idle at
# most 0.05 % of a core.
set -euo pipefail

runs="${1:-3}"
shift || true
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
for b in "${builds[@]}"; do
  [ -x "$b/bench/window_bench" ] || {
    echo "window_bench: missing $b/bench/window_bench (build the project with the benchmarks)" >&2
    exit 2
  }
done

. "$(dirname "$0")/xvfb.sh"
start_xvfb window_bench 3840x2160x24

env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION -u SDL_VIDEODRIVER \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy python3 - "$runs" "${builds[@]}" <<'EOF'
import json, statistics, subprocess, sys

runs, builds = int(sys.argv[1]), sys.argv[2:]
cases = [
    ("turns", "1280x720", ["--turns", "12", "--idle", "10"]),
    ("turns", "3840x2160", ["--turns", "12", "--idle", "0"]),
    ("walk", "1280x720", ["--turns", "4", "--idle", "0"]),
    ("caret", "1280x720", ["--idle", "10"]),
    ("steady", "1280x720", ["--idle", "10"]),
    ("menu", "1280x720", ["--idle", "10"]),
    ("lives", "1280x720", ["--idle", "10"]),
]
results = {(b, c[0], c[1]): [] for b in builds for c in cases}
for run in range(runs):
    for play, size, extra in cases:
        for b in builds:
            out = subprocess.run([b + "/bench/window_bench", "--play", play, "--size", size] + extra,
                                 check=True, capture_output=True, text=True).stdout
            results[(b, play, size)].append(json.loads(out.strip().splitlines()[-1]))

def med(rows, key):
    return statistics.median(r[key] for r in rows)

print(f"{'build':<28} {'play':<7} {'size':<10} {'frames':>6} {'p50':>7} {'p90':>7} {'p99':>7} "
      f"{'max':>7} {'>2ms':>5} {'>8ms':>5} {'alloc fr':>8} {'blocks':>7} {'idle %':>7}")
for play, size, extra in cases:
    for b in builds:
        rows = results[(b, play, size)]
        idle = f"{med(rows, 'idle_cpu_percent'):.3f}" if rows[0]["idle_s"] > 1 else "-"
        print(f"{b[-28:]:<28} {play:<7} {size:<10} {med(rows, 'presented'):>6.0f} "
              f"{med(rows, 'p50_ms'):>7.3f} {med(rows, 'p90_ms'):>7.3f} {med(rows, 'p99_ms'):>7.3f} "
              f"{med(rows, 'max_ms'):>7.3f} {med(rows, 'over_2ms'):>5.0f} {med(rows, 'over_8ms'):>5.0f} "
              f"{med(rows, 'allocating_frames'):>8.0f} {max(r['most_blocks'] for r in rows):>7} {idle:>7}")

first = builds[0]
missed = []
for play, size, goal in (("turns", "1280x720", 2), ("turns", "3840x2160", 8)):
    p99 = med(results[(first, play, size)], "p99_ms")
    if p99 > goal:
        missed.append(f"{play} at {size}: p99 {p99:.2f} ms > {goal} ms")
for play in ("steady", "caret", "walk"):
    n = med(results[(first, play, "1280x720")], "allocating_frames")
    if n > 0:
        missed.append(f"{play}: {n:.0f} presented frames allocate")
for play, size, extra in cases:
    rows = results[(first, play, size)]
    if rows[0]["idle_s"] > 1 and med(rows, "idle_cpu_percent") > 0.05:
        missed.append(f"idle after {play}: {med(rows, 'idle_cpu_percent'):.3f} % of a core")
for m in missed:
    print("window_bench: goal missed:", m, file=sys.stderr)
sys.exit(1 if missed else 0)
EOF
