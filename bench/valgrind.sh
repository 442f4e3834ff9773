#!/usr/bin/env bash
# Valgrind memcheck on headless scenarios played with a store file in a fresh folder: no error,
# nothing definitely lost.
#
#   bench/valgrind.sh [BINARY] [SCENARIO ...]   # default: build/dicedare and
#                                               # tests/scenarios/board2_turns.txt
#
# Exits 1 when memcheck reports an error or a definite leak, or a scenario fails.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-build/dicedare}")"
shift || true
scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=("$here/tests/scenarios/board2_turns.txt")
command -v valgrind >/dev/null || { echo "valgrind.sh: needs valgrind" >&2; exit 2; }
[ -x "$bin" ] || { echo "valgrind.sh: no game binary at $bin" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .txt)
  rc=0
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=99 --log-file="$tmp/$name.log" \
    "$bin" --headless --assets "$here/assets" --data-dir "$tmp/data-$name" --seed 1 \
    --script "$scenario" >"$tmp/$name.out" 2>&1 || rc=$?
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$tmp/$name.log" | tail -1)
  lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes in \([0-9,]*\) blocks.*/\1 bytes in \2 blocks/p' "$tmp/$name.log" | tail -1)
  echo "$name: $(tail -1 "$tmp/$name.out"); memcheck errors ${errors:-?}, definitely lost ${lost:-0 bytes}, exit $rc"
  if [ "$rc" -ne 0 ]; then
    failed=1
    grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|   at|   by| [0-9,]+ bytes)' "$tmp/$name.log" | head -30
  fi
done
[ "$failed" -eq 0 ] && echo "valgrind: no errors, nothing definitely lost"
exit "$failed"
