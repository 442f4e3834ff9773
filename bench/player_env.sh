#!/usr/bin/env bash
# The game as players run it, side by side in two environments under one Xvfb server: "software"
# (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0, the renderer of the other
# benchmarks) and "default" (no renderer variables at all, as ./run.sh starts it).
#
#   bench/player_env.sh [IDLE_SECONDS] [RUNS] [BUILD_DIR]   # defaults: 20, 11, build
#
# Per environment:
#   - start-up: exec to the first presented frame and peak RSS, medians of RUNS runs of
#     --quit-after 0.001 (the menu's first frame), alternating with the other environment;
#   - idle: CPU per wall second (utime + stime of the whole process from /proc/PID/stat) and
#     presents per second over IDLE_SECONDS, after the screen has settled, for: the menu at
#     "tap to start" (the intro clip over), the menu past the intro (lives countdown ticking)
#     and with its lives panel open (the countdown's digits changing once a second), the two-
#     and four-player boards with their how-to-play panel open, and the two-player board with it
#     closed; threads and peak RSS of each run;
#   - motion: presents per second while the intro clip plays and while a token walks;
#   - exit: from SIGTERM (SDL turns it into the same quit event as closing the window) to the
#     process ending, once right after the first frame (sound still loading) and once with sound
#     open.
# Presents are counted by bench/present_probe.cpp. Exits 1 when the default environment misses
# an idle goal (at most 0.5 % of a core) or an exit goal (at most 20 ms).
set -euo pipefail

idle="${1:-20}"
runs="${2:-11}"
build="$(realpath "${3:-build}")"
game="$build/dicedare"
probe="$build/bench/libpresent_probe.so"
for f in "$game" "$probe"; do
  [ -e "$f" ] || { echo "player_env: missing $f (build the project with the benchmarks)" >&2; exit 2; }
done

. "$(dirname "$0")/xvfb.sh"
start_xvfb player_env

env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION -u SDL_VIDEODRIVER \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" \
  python3 - "$idle" "$runs" "$tmp" "$game" <<'EOF'
import os, signal, statistics, struct, subprocess, sys, time

idle, runs, tmp, game = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
envs = {
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "default": {},
}
tick = os.sysconf("SC_CLK_TCK")
first_file, count_file = os.path.join(tmp, "first"), os.path.join(tmp, "count")

def write_script(name, lines):
    path = os.path.join(tmp, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path

past_intro = write_script("past_intro", ["frames 2", "tap IntroStart", "frames 2"])
lives_open = write_script("lives_open", ["frames 2", "tap IntroStart", "frames 2", "tap LivesChip", "frames 2"])
panel_closed = write_script("panel_closed", ["frames 2", "tap tutorıal-close", "frames 2"])
walk = write_script("walk", ["frames 2", "tap tutorıal-close", "roll 6", "tap Dice", "frames 1"])

def start(env_name, args):
    for f in (first_file, count_file):
        if os.path.exists(f):
            os.remove(f)
    env = dict(os.environ, PRESENT_PROBE_FILE=first_file, PRESENT_COUNT_FILE=count_file, **envs[env_name])
    data = ["--ads", "off", "--data-dir", os.path.join(tmp, "data-" + env_name)]
    t0 = time.monotonic_ns()
    child = subprocess.Popen([game] + data + args, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    return child, t0

def finish(child):
    _, status, usage = os.wait4(child.pid, 0)
    end = time.monotonic_ns()
    code = os.waitstatus_to_exitcode(status)
    err = child.stderr.read().decode(errors="replace").strip()
    if code not in (0, -signal.SIGTERM):
        sys.exit(f"player_env: the game exited with {code}: {err}")
    return end, usage

def presents():
    try:
        with open(count_file, "rb") as f:
            return struct.unpack("<Q", f.read(8))[0]
    except (OSError, struct.error):
        return 0

def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

def threads(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("Threads:"):
            return int(line.split()[1])
    return 0

def wait_first(child, limit=10):
    end = time.monotonic() + limit
    while not os.path.exists(first_file) or os.path.getsize(first_file) == 0:
        if child.poll() is not None or time.monotonic() > end:
            sys.exit("player_env: the game presented no frame")
        time.sleep(0.002)
    return int(open(first_file).read())

# Start-up, alternating environments.
boot = {e: [] for e in envs}
for e in envs:
    c, _ = start(e, ["--quit-after", "0.001"]); finish(c)  # untimed: caches warm, store made
for _ in range(runs):
    for e in envs:
        time.sleep(0.15)
        c, t0 = start(e, ["--quit-after", "0.001"])
        _, usage = finish(c)
        boot[e].append(((int(open(first_file).read()) - t0) / 1e6, usage.ru_maxrss / 1024))

def idle_run(e, args, settle):
    c, _ = start(e, args + ["--quit-after", str(settle + idle + 5)])
    wait_first(c)
    time.sleep(settle)
    c0, p0, t0 = cpu(c.pid), presents(), time.monotonic()
    most = threads(c.pid)
    while time.monotonic() - t0 < idle:
        time.sleep(0.5)
        most = max(most, threads(c.pid))
    c1, p1, t1 = cpu(c.pid), presents(), time.monotonic()
    c.send_signal(signal.SIGTERM)
    _, usage = finish(c)
    return {"cpu": (c1 - c0) / (t1 - t0), "fps": (p1 - p0) / (t1 - t0), "threads": most,
            "rss": usage.ru_maxrss / 1024}

def rate_run(e, args, start_after, span):
    c, _ = start(e, args + ["--quit-after", str(start_after + span + 5)])
    wait_first(c)
    time.sleep(start_after)
    p0, t0 = presents(), time.monotonic()
    time.sleep(span)
    p1, t1 = presents(), time.monotonic()
    c.send_signal(signal.SIGTERM)
    finish(c)
    return (p1 - p0) / (t1 - t0)

def exit_run(e, delay):
    c, _ = start(e, ["--quit-after", "30"])
    wait_first(c)
    time.sleep(delay)
    t0 = time.monotonic_ns()
    c.send_signal(signal.SIGTERM)
    end, _ = finish(c)
    return (end - t0) / 1e6

scenes = [
    ("menu at \"tap to start\" (intro over)", [], 12),
    ("menu past the intro, countdown ticking", ["--script", past_intro], 3),
    ("menu with the lives panel open, its countdown shown", ["--script", lives_open], 3),
    ("two-player board, how-to-play panel open", ["--scene", "board2"], 3),
    ("four-player board, how-to-play panel open", ["--scene", "board4"], 3),
    ("two-player board, panel closed", ["--scene", "board2", "--script", panel_closed], 3),
]
results = {e: {} for e in envs}
for name, args, settle in scenes:
    for e in envs:
        results[e][name] = idle_run(e, args, settle)
motion = {e: {} for e in envs}
for e in envs:
    motion[e]["intro clip playing"] = rate_run(e, [], 0.5, 1.5)
    motion[e]["a token walking"] = rate_run(e, ["--scene", "board2", "--script", walk], 0.9, 0.8)
exits = {e: {} for e in envs}
for e in envs:
    exits[e]["right after the first frame (sound loading)"] = statistics.median(exit_run(e, 0.005) for _ in range(5))
    exits[e]["sound open (3 s in)"] = statistics.median(exit_run(e, 3) for _ in range(3))

def row(label, a, b):
    print(f"| {label} | {a} | {b} |")

print(f"Xvfb 1280x720, SDL_AUDIODRIVER=dummy, ads off; idle over {idle:.0f} s; start-up medians of {runs} runs")
print("| figure | software env | default env |")
print("|---|---|---|")
for i, what in ((0, "exec to first presented frame (ms)"), (1, "peak RSS at start-up (MiB)")):
    fig = {e: [b[i] for b in boot[e]] for e in envs}
    row(what, *(f"{statistics.median(fig[e]):.1f} ({min(fig[e]):.1f}-{max(fig[e]):.1f})" for e in envs))
for name, _, _ in scenes:
    row(f"idle, {name}: CPU %, presents/s, threads, peak RSS MiB",
        *(f"{r['cpu'] * 100:.2f} %, {r['fps']:.1f}/s, {r['threads']}, {r['rss']:.1f}"
          for r in (results[e][name] for e in envs)))
for name in motion["default"]:
    row(f"presents/s, {name}", *(f"{motion[e][name]:.1f}" for e in envs))
for name in exits["default"]:
    row(f"SIGTERM to exit, {name} (ms, median)", *(f"{exits[e][name]:.1f}" for e in envs))

missed = [n for n, r in results["default"].items() if r["cpu"] > 0.005]
missed += ["exit " + n for n, t in exits["default"].items() if t > 20]
print("player_env: " + ("missed: " + "; ".join(missed) if missed else "idle and exit goals met"))
sys.exit(1 if missed else 0)
EOF
