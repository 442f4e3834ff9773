#!/usr/bin/env bash
# Every place that names the game's version names the one of CMakeLists.txt: what the program
# prints, the package's changelog, CHANGELOG.md, the software-centre listing's newest release
# and the manual page; the web page and its manifest take it when the site is built.
#   tests/packaging/version_test.sh BINARY SOURCE_DIR VERSION
set -uo pipefail
bin="$1"
src="$2"
version="$3"
failed=0
agree() {  # where, what it says
  if [ "$2" != "$version" ]; then
    echo "FAIL: $1 says \"$2\", CMakeLists.txt says $version"
    failed=1
  fi
}
agree "dicedare --version" "$("$bin" --version | sed -n 's/^dicedare //p')"
agree debian/changelog "$(sed -n '1s/^dicedare (\([^)]*\)).*/\1/p' "$src/debian/changelog")"
changelog=$(grep -m1 '^## ' "$src/CHANGELOG.md")
agree CHANGELOG.md "$(sed -n 's/^## \([^ ]*\) .*/\1/p' <<<"$changelog")"
listing="$src/packaging/io.github.dicedare.DiceDare.metainfo.xml"
release=$(grep -m1 '<release ' "$listing")
agree "the metainfo's newest release" "$(sed -n 's/.*version="\([^"]*\)".*/\1/p' <<<"$release")"
agree packaging/dicedare.6 "$(sed -n '1s/^\.TH .*"Dice & Dare \([^"]*\)".*/\1/p' "$src/packaging/dicedare.6")"
# The newest release is dated as in CHANGELOG.md.
date=$(sed -n 's/.*date="\([^"]*\)".*/\1/p' <<<"$release")
if [[ "$changelog" != *"($date)"* ]]; then
  echo "FAIL: the metainfo's newest release is dated $date, CHANGELOG.md says: $changelog"
  failed=1
fi
# The page and the manifest carry no number of their own.
for page in web/index.html web/manifest.webmanifest; do
  if ! grep -q '@GAME_VERSION@' "$src/$page"; then
    echo "FAIL: $page has no @GAME_VERSION@ for the site build to fill in"
    failed=1
  fi
done
exit "$failed"
