#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools into build-deb/ and checks it: lintian
# (no error, no warning), and the files it installs: the software-centre listing with what it
# names (appstreamcli), the desktop entry (desktop-file-validate) and the manual page (man).
#   tools/deb.sh        # build-deb/dicedare_VERSION_ARCH.deb (and the source package)
# The build runs on a copy of the tree's files in build-deb/src, so that the tree itself gets
# none of the build's leftovers. JOBS=N caps the compiler's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh deb
out=build-deb
rm -rf "$out"
mkdir -p "$out/src"
# Tracked and new files, as they are in the tree now (not what was last committed).
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$out/src"
start=$(date +%s)
# The source package too, for lintian to check debian/ itself.
(cd "$out" && dpkg-source --build src >/dev/null)
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" \
  dpkg-buildpackage -us -uc -b >../build.log 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "deb.sh: the package did not build; the whole log is $out/build.log" >&2
  exit 1
}
echo "deb.sh: built in $(($(date +%s) - start)) s"
ls "$out"/*.deb
changes=$(ls "$out"/dicedare_*.changes)
deb=$(ls "$out"/dicedare_*_"$(dpkg --print-architecture)".deb)

status=0
echo "lintian:"
lintian --fail-on error,warning --display-info "$changes" "$out"/dicedare_*.dsc || status=1

files="$out/files"
dpkg-deb -x "$deb" "$files"
app=io.github.dicedare.DiceDare
echo "appstreamcli validate:"
appstreamcli validate --no-net --explain "$files/usr/share/metainfo/$app.metainfo.xml" || status=1
# The whole installed tree: the listing finds its desktop entry and its icon.
appstreamcli validate-tree --no-net "$files" || status=1
echo "desktop-file-validate:"
desktop-file-validate "$files/usr/share/applications/$app.desktop" && echo "no problem" || status=1
echo "man --warnings:"
# man writes its warnings to standard error: any line there is a fault.
page="$files/usr/share/man/man6/dicedare.6.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then echo "$warnings"; status=1; else echo "no warning"; fi
[ "$status" -eq 0 ] || { echo "deb.sh: the package has problems (above)" >&2; exit 1; }
echo "deb.sh: $deb is clean"
