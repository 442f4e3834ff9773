#!/usr/bin/env bash
# Kill at any moment: plays a scripted headless session (bench/kill_session.txt, ROUNDS copies
# strung together) that changes the language, spends and regains lives and counts gpst up,
# kills it with SIGKILL after a random delay, then opens the store with the game itself.
#
#   tools/kill_test.sh [RUNS] [BINARY]        # RUNS defaults to 200; BINARY to build/dicedare
#   ROUNDS=40 KEEP=1 tools/kill_test.sh 500   # longer session; keep the folders of failed runs
#
# Every run must leave a store that opens without a warning and holds every value flushed
# before the kill. The session prints a short line after each flushing step (line-buffered
# through stdbuf); a reference run of the same session without a kill gives the stored values
# at each of those lines. A killed run that printed K lines must hold, for every key, the value
# of line K or of line K+1 (the step it was killed in); and gpst, which only grows, at least the
# last value printed. Exits non-zero when any run fails.
set -euo pipefail

runs="${1:-200}"
bin="$(realpath "${2:-build/dicedare}")"
rounds="${ROUNDS:-40}"
here="$(cd "$(dirname "$0")/.." && pwd)"
round_file="$here/bench/kill_session.txt"
command -v python3 >/dev/null || { echo "kill_test: needs python3" >&2; exit 2; }
command -v stdbuf >/dev/null || { echo "kill_test: needs stdbuf (coreutils)" >&2; exit 2; }
[ -x "$bin" ] || { echo "kill_test: no game binary at $bin" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for _ in $(seq "$rounds"); do cat "$round_file"; done >"$tmp/session.txt"
# The same steps with every mark a full dump: the stored values after each step.
sed 's/^dump .*/dump/' "$tmp/session.txt" >"$tmp/reference.txt"

game=("$bin" --headless --ads off --seed 1)

"${game[@]}" --data-dir "$tmp/ref" --script "$tmp/reference.txt" >"$tmp/reference.out"
start=$(date +%s%N)
stdbuf -oL "${game[@]}" --data-dir "$tmp/timed" --script "$tmp/session.txt" >"$tmp/timed.out"
session_ms=$((($(date +%s%N) - start) / 1000000))
cmp -s <(grep -c '^{' "$tmp/reference.out") <(grep -c '^{' "$tmp/timed.out") ||
  { echo "kill_test: the reference run printed other marks than the session" >&2; exit 2; }
python3 - "$tmp/reference.out" "$tmp/reference.json" <<'EOF'
import json, sys
states = [json.loads(l)["store"] for l in open(sys.argv[1]) if l.startswith("{")]
json.dump(states, open(sys.argv[2], "w"))
EOF
# Kill anywhere from exec to the end of the session (a slower run may finish a little later).
span_ms=$((session_ms + 1))
echo "session: $rounds rounds, $(grep -c '^{' "$tmp/reference.out") marks, ${session_ms} ms without a kill; kills at 0..${span_ms} ms"

failures=0
finished=0
marks_seen=()
for run in $(seq "$runs"); do
  dir="$tmp/run$run"
  mkdir -p "$dir"
  delay_ms=$(( (RANDOM * 32768 + RANDOM) % span_ms ))
  stdbuf -oL "${game[@]}" --data-dir "$dir" --script "$tmp/session.txt" >"$dir/out" 2>"$dir/err" &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then :; else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true
  printf 'dump\n' | "$bin" --headless --ads off --data-dir "$dir" --script - >"$dir/after" 2>"$dir/after.err" || true
  if verdict=$(python3 - "$tmp/reference.json" "$dir" <<'EOF'
import json, os, sys
states = json.load(open(sys.argv[1]))
d = sys.argv[2]
problems = []
for name in ("err", "after.err"):
    text = open(os.path.join(d, name)).read().strip()
    if text:
        problems.append(f"stderr of {name}: {text.splitlines()[0]}")
extra = sorted(f for f in os.listdir(d) if f.startswith("store.sqlite")
               and f not in ("store.sqlite", "store.sqlite-wal", "store.sqlite-shm"))
if extra:
    problems.append("files moved aside: " + " ".join(extra))
lines = [l for l in open(os.path.join(d, "out")) if l.startswith("{") and l.endswith("\n")]
k = len(lines)
printed_gp = None
for l in lines:
    fields = json.loads(l).get("fields", {})
    if "game2.gp" in fields:
        printed_gp = fields["game2.gp"]
after = [l for l in open(os.path.join(d, "after")) if l.startswith("{")]
if not after:
    problems.append("the store did not open")
else:
    held = json.loads(after[0])["store"]
    before = states[k - 1] if k > 0 else {}
    during = states[k] if k < len(states) else before
    for key in sorted(set(held) | set(before) | set(during)):
        allowed = {before.get(key), during.get(key)}
        if held.get(key) not in allowed:
            problems.append(f"{key} = {held.get(key)} after mark {k}, expected one of {sorted(allowed, key=str)}")
    if printed_gp is not None and held.get("gpst", -1) < printed_gp:
        problems.append(f"gpst = {held.get('gpst')} below the printed {printed_gp}")
print(f"{k} marks, gp printed {printed_gp}: " + ("; ".join(problems) if problems else "ok"))
sys.exit(1 if problems else 0)
EOF
  ); then
    marks_seen+=("${verdict%% marks*}")
  else
    failures=$((failures + 1))
    echo "run $run (kill at ${delay_ms} ms): FAIL $verdict"
    if [ -n "${KEEP:-}" ]; then cp -r "$dir" "/tmp/kill_test_failed_run$run"; fi
  fi
  rm -rf "$dir"
done

sorted=$(printf '%s\n' "${marks_seen[@]}" 0 | sort -n | sed 1d)
during_start=$(printf '%s\n' "$sorted" | grep -c '^0$' || true)
echo "killed after 0..N marks: min $(echo "$sorted" | head -1), median $(echo "$sorted" | sed -n "$(( (${#marks_seen[@]} + 1) / 2 ))p"), max $(echo "$sorted" | tail -1); $during_start runs killed before the first mark"
echo "kill test: $runs runs, $failures failures ($finished runs had finished before the kill)"
[ "$failures" -eq 0 ]
