#!/usr/bin/env bash
# Start-up time and peak memory of the game against a bare SDL2 program (bench/minimal_sdl.cpp)
# that opens the same window and draws one line of text with the same font. Both run under one
# Xvfb server with the same video driver and renderer (x11, software, framebuffer acceleration
# off) and no audio device, alternating, after one untimed run of each.
#
#   bench/startup.sh [RUNS] [BUILD_DIR]       # RUNS of each (default 15); BUILD_DIR: build
#
# Measured per run: wall time from exec to exit (the game with --quit-after 0.001 presents its
# first frame of the menu, then one more, and closes), wall time from exec to the first
# presented frame (bench/present_probe.cpp, preloaded into both), and peak resident memory
# (the child's own ru_maxrss from wait4). A third program is the game kept in the menu past
# its intro (bench/menu_session.txt: the intro is tapped away), left running until 1.5 s after
# its start, sound open, for the peak memory of the menu itself. Goals: the game's median time to its first
# presented frame, and the higher of its two median peaks of memory, at most 1.3 times the
# baseline's. Exits 1 when a goal is missed.
set -euo pipefail

runs="${1:-15}"
build="$(realpath "${2:-build}")"
game="$build/dicedare"
minimal="$build/bench/minimal_sdl"
probe="$build/bench/libpresent_probe.so"
for f in "$game" "$minimal" "$probe"; do
  [ -e "$f" ] || { echo "startup: missing $f (build the project with the benchmarks)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup: needs Xvfb" >&2; exit 2; }

tmp=$(mktemp -d)
exec 9>"$tmp/display"
Xvfb -displayfd 9 -screen 0 1280x720x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "startup: Xvfb did not start" >&2; exit 2; }

DISPLAY=":$(cat "$tmp/display")" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
  SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" \
  python3 - "$runs" "$tmp" "$minimal" "$game" "$(dirname "$0")/menu_session.txt" <<'EOF'
import os, statistics, subprocess, sys, time

runs, tmp, minimal, game, session = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
data = ["--ads", "off", "--data-dir", os.path.join(tmp, "data")]
programs = {
    "minimal": [minimal],
    "game": [game, "--quit-after", "0.001"] + data,
    "menu": [game, "--quit-after", "1.5", "--script", session] + data,
}
probe = os.path.join(tmp, "present")

def run(argv):
    env = dict(os.environ, PRESENT_PROBE_FILE=probe)
    if os.path.exists(probe):
        os.remove(probe)
    start = time.monotonic_ns()
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    end = time.monotonic_ns()
    child.returncode = os.waitstatus_to_exitcode(status)
    err = child.stderr.read().decode(errors="replace").strip()
    if child.returncode != 0:
        sys.exit(f"startup: {argv[0]} exited with {child.returncode}: {err}")
    present = int(open(probe).read()) if os.path.exists(probe) else None
    if present is None:
        sys.exit(f"startup: {argv[0]} presented no frame")
    return (end - start) / 1e6, (present - start) / 1e6, usage.ru_maxrss

figures = {name: [] for name in programs}
for name, argv in programs.items():
    run(argv)  # untimed: caches warm, the game's store created
for _ in range(runs):
    for name, argv in programs.items():
        # Each program starts on an idle X server, not one still busy with the last one's exit.
        time.sleep(0.15)
        figures[name].append(run(argv))

med = {name: [statistics.median(f[i] for f in figures[name]) for i in range(3)] for name in programs}
print(f"{runs} runs of each, alternating; medians (min-max):")
for name in programs:
    f = figures[name]
    print(f"  {name:8s} exec to exit {med[name][0]:7.1f} ms ({min(x[0] for x in f):.1f}-{max(x[0] for x in f):.1f}), "
          f"exec to first present {med[name][1]:7.1f} ms ({min(x[1] for x in f):.1f}-{max(x[1] for x in f):.1f}), "
          f"peak RSS {med[name][2] / 1024:6.1f} MiB ({min(x[2] for x in f) / 1024:.1f}-{max(x[2] for x in f) / 1024:.1f})")
ratios = [med["game"][i] / med["minimal"][i] for i in range(3)]
peak = max(med["game"][2], med["menu"][2]) / med["minimal"][2]
print(f"  ratios game/minimal: exec to first present x{ratios[1]:.2f}, exec to exit x{ratios[0]:.2f}, "
      f"peak RSS x{peak:.2f} (the higher of game and menu) (goals: first present and peak RSS at most x1.30)")
missed = []
if ratios[1] > 1.3:
    missed.append("start-up (exec to first present)")
if peak > 1.3:
    missed.append("peak memory")
print("startup: " + ("missed: " + ", ".join(missed) if missed else "both goals met"))
sys.exit(1 if missed else 0)
EOF
