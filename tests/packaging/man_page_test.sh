#!/usr/bin/env bash
# The manual page describes every option that --help lists, and no other.
#   tests/packaging/man_page_test.sh BINARY MAN_PAGE
set -uo pipefail
bin="$1"
page="$2"
failed=0
helped=$("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
# In the page an option is a paragraph tag: ".TP" and then the option in bold.
described=$(grep -A1 '^\.TP' "$page" | sed -n 's/^\.B[IR]* *\(\\-\\-[a-z\\-]*\).*/\1/p' |
  sed 's/\\-/-/g' | sort -u)
for option in $helped; do
  grep -qx -- "$option" <<<"$described" || { echo "FAIL: $page does not describe $option"; failed=1; }
done
for option in $described; do
  grep -qx -- "$option" <<<"$helped" || { echo "FAIL: $page describes $option, which --help does not list"; failed=1; }
done
exit "$failed"
