#!/usr/bin/env bash
# A game in progress survives the program being killed: a game plays until a card is open and a
# dare is typed, says so, and is killed with SIGKILL while it plays on; the next start offers to
# go on, and the board is as it was.
#   tests/app/go_on_after_kill.sh BINARY ASSETS
set -euo pipefail
bin="$1"
assets="$2"
tmp=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
game=("$bin" --headless --assets "$assets" --ads off --seed 1 --data-dir "$tmp/data")

cat >"$tmp/play.txt" <<'EOF'
tick-ms 1000
tap IntroStart
tap Choice2
tap PlayButton
tap tutorıal-close
roll 3
tap Dice
seconds 4
tap cbutton
roll 4
tap Dice
seconds 4
expect visible cezaP
# A typed dare is made durable once the typing pauses.
tap CustomDaresButton
type ceza3 hop on one foot
seconds 1
dump progress
# Plays on until it is killed.
seconds 86400
EOF
# The driver flushes each dump line as it prints it.
"${game[@]}" --script "$tmp/play.txt" >"$tmp/out" 2>&1 &
pid=$!
for _ in $(seq 400); do
  grep -q '^{' "$tmp/out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
grep -q '^{' "$tmp/out" || { echo "FAIL: the game never opened the card: $(cat "$tmp/out")"; exit 1; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=

cat >"$tmp/go_on.txt" <<'EOF'
tap IntroStart
expect visible GoOnPanel
tap GoOnPanel-go
expect scene 1
expect store canst 4
expect field Player1:FollowThePath.waypointIndex 4
expect field Player2:FollowThePath.waypointIndex 5
expect field sıngle2.gp0 2
expect field sıng2dice.whosTurn 1
expect visible cezaP
expect visible cbutton
expect visible Player1MoveText
expect hidden tutorıal
expect text ceza3 hop on one foot
EOF
if ! out=$("${game[@]}" --script "$tmp/go_on.txt" 2>&1); then
  echo "FAIL: after the kill: $out"
  exit 1
fi
[[ "$out" == "script finished: 12 expectations held" ]] || { echo "FAIL: said: $out"; exit 1; }
