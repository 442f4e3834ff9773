#!/usr/bin/env bash
# Checks C++ files against .clang-format without changing them; lists each file that differs
# and fails when any does.
#   tools/format_check.sh              # every C++ file of the tree (src, tests, bench, fuzz, web)
#   tools/format_check.sh FILE...      # only these (e.g. the files a change touches)
#   tools/format_check.sh --fix [FILE...]  # rewrites them (all, or these) in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format || true)
if [ -z "$tool" ]; then
  echo "format_check: clang-format is missing (tools/deps.sh test installs it)" >&2
  exit 1
fi
fix=0
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.inl' | grep -v '^src/generated/')
fi
if [ "$fix" = 1 ]; then
  "$tool" -i --style=file "${files[@]}"
  exit 0
fi
differ=()
for f in "${files[@]}"; do
  if ! "$tool" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then differ+=("$f"); fi
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "format_check: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "format_check: tools/format_check.sh --fix rewrites every file (or the files named)" >&2
  exit 1
fi
echo "format_check: ${#files[@]} files as .clang-format wants them"
