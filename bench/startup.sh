#!/usr/bin/env bash
# Start-up time and peak memory of the game against a bare SDL2 program (bench/minimal_sdl.cpp)
# that opens the same window, with the same renderer choice, and draws one line of text with
# the same font, opened by its path. Both run under one Xvfb server with the x11 video driver and the dummy audio
# driver, alternating, after one untimed run of each, in two environments side by side:
# "software" (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) and "default" (no
# renderer variables, as ./run.sh starts the game: it picks its renderer itself).
#
#   bench/startup.sh [RUNS] [BUILD_DIR]       # RUNS of each (default 15); BUILD_DIR: build
#   STARTUP_BEFORE=OLD_BUILD_DIR bench/startup.sh ...   # also an earlier build's game, for
#                                             # figures side by side in one run
#
# Measured per run: wall time from exec to exit (the game with --quit-after 0.001 presents its
# first frame of the menu, then one more, and closes), wall time from exec to the first
# presented frame (bench/present_probe.cpp, preloaded into both), and peak resident memory
# (the child's own ru_maxrss from wait4). A third program is the game kept in the menu past
# its intro (bench/menu_session.txt: the intro is tapped away), left running until 1.5 s after
# its start, sound open, for the peak memory of the menu itself. The programs keep their caches
# in a folder of the run (XDG_CACHE_HOME), warm after the untimed runs, as from a player's second
# start on; a fourth program, "cold", is the game with an empty cache folder each run (the first
# start after the fonts or their configuration changed: the face chain is looked up with
# fontconfig and its cache written), timed for the record. Goals: the game's median time to its first
# presented frame at most 1.2 times the baseline's, and the higher of its two median peaks of
# memory at most 1.6 times. Exits 1 when a goal is missed.
set -euo pipefail

runs="${1:-15}"
build="$(realpath "${2:-build}")"
game="$build/dicedare"
minimal="$build/bench/minimal_sdl"
probe="$build/bench/libpresent_probe.so"
before=""
if [ -n "${STARTUP_BEFORE:-}" ]; then
  before="$(realpath "$STARTUP_BEFORE")/dicedare"
  [ -x "$before" ] || { echo "startup: no game at $before" >&2; exit 2; }
fi
for f in "$game" "$minimal" "$probe"; do
  [ -e "$f" ] || { echo "startup: missing $f (build the project with the benchmarks)" >&2; exit 2; }
done

. "$(dirname "$0")/xvfb.sh"
start_xvfb startup

env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION DISPLAY="$display" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" \
  python3 - "$runs" "$tmp" "$minimal" "$game" "$(dirname "$0")/menu_session.txt" "$before" <<'EOF'
import os, statistics, subprocess, sys, time

runs, tmp, minimal, game, session = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
before = sys.argv[6]
envs = {
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "default": {},
}
data = ["--ads", "off", "--data-dir", os.path.join(tmp, "data")]
programs = {
    "minimal": [minimal],
    "game": [game, "--quit-after", "0.001"] + data,
    "menu": [game, "--quit-after", "1.5", "--script", session] + data,
    "cold": [game, "--quit-after", "0.001"] + data,
}
if before:
    programs["game-before"] = [before, "--quit-after", "0.001"] + data
    programs["menu-before"] = [before, "--quit-after", "1.5", "--script", session] + data
probe = os.path.join(tmp, "present")
cold_runs = 0

def run(env_name, argv, name):
    global cold_runs
    cache = os.path.join(tmp, "cache")
    if name == "cold":
        cold_runs += 1
        cache = os.path.join(tmp, f"cold-cache-{cold_runs}")
    env = dict(os.environ, PRESENT_PROBE_FILE=probe, XDG_CACHE_HOME=cache, **envs[env_name])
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

figures = {(e, name): [] for e in envs for name in programs}
for e in envs:
    for name, argv in programs.items():
        # Untimed: caches warm, the game's store created. The game runs a second or so, as a
        # player's first start lasts, so that what it makes on a thread meanwhile (the CJK
        # face's cuts) is there from the first timed run on.
        warm = [a if a != "0.001" else "1" for a in argv] if name != "cold" else argv
        run(e, warm, name)
for _ in range(runs):
    for e in envs:
        for name, argv in programs.items():
            # Each program starts on an idle X server, not one still busy with the last one's exit.
            time.sleep(0.15)
            figures[(e, name)].append(run(e, argv, name))

missed = []
print(f"{runs} runs of each, alternating; medians (min-max):")
for e in envs:
    med = {name: [statistics.median(f[i] for f in figures[(e, name)]) for i in range(3)] for name in programs}
    print(f" {e} environment:")
    for name in programs:
        f = figures[(e, name)]
        print(f"  {name:8s} exec to exit {med[name][0]:7.1f} ms ({min(x[0] for x in f):.1f}-{max(x[0] for x in f):.1f}), "
              f"exec to first present {med[name][1]:7.1f} ms ({min(x[1] for x in f):.1f}-{max(x[1] for x in f):.1f}), "
              f"peak RSS {med[name][2] / 1024:6.1f} MiB ({min(x[2] for x in f) / 1024:.1f}-{max(x[2] for x in f) / 1024:.1f})")
    ratios = [med["game"][i] / med["minimal"][i] for i in range(3)]
    peak = max(med["game"][2], med["menu"][2]) / med["minimal"][2]
    print(f"  ratios game/minimal: exec to first present x{ratios[1]:.2f}, exec to exit x{ratios[0]:.2f}, "
          f"peak RSS x{peak:.2f} (the higher of game and menu) (goals: first present at most x1.20, peak RSS at most x1.60)")
    if before:
        was = [med["game-before"][1] / med["minimal"][1],
               max(med["game-before"][2], med["menu-before"][2]) / med["minimal"][2]]
        print(f"  the earlier build against the same baseline: exec to first present x{was[0]:.2f}, peak RSS x{was[1]:.2f}")
    if ratios[1] > 1.2:
        missed.append(f"start-up (exec to first present), {e}")
    if peak > 1.6:
        missed.append(f"peak memory, {e}")
print("startup: " + ("missed: " + ", ".join(missed) if missed else "both goals met"))
sys.exit(1 if missed else 0)
EOF
