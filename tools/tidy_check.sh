#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy over the program's sources (src/), on the compile commands
# of a desktop build; fails on any finding.
#   tools/tidy_check.sh [BUILD_DIR] [FILE...]   # default: build/, every file of src/
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ $# -gt 0 ] && shift
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy_check: no $build/compile_commands.json: build first (./test.sh)" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  files=()
  for f in "$@"; do files+=("$(realpath "$f")"); done
else
  files=("$PWD/src/")
fi
run-clang-tidy -p "$build" -j "${JOBS:-$(nproc)}" -quiet "${files[@]}" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' > "$build/tidy.log" || true
if grep -qE "(warning|error): .*\[[a-z]" "$build/tidy.log"; then
  grep -E "(warning|error): .*\[[a-z]" "$build/tidy.log" | sort -u >&2
  echo "tidy_check: clang-tidy found the above (whole output: $build/tidy.log)" >&2
  exit 1
fi
echo "tidy_check: clean"
