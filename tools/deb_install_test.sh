#!/usr/bin/env bash
# Installs the package that tools/deb.sh built as a player would (apt-get install ./….deb),
# plays a whole scripted game from the installed files, and purges the package again: nothing
# it installed may be left behind. Runs as root, since it changes the system.
#   tools/deb_install_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "deb_install_test: run as root (it installs a package)" >&2; exit 1; }
if dpkg-query -W -f='${db:Status-Status}' dicedare 2>/dev/null | grep -q '^installed$'; then
  echo "deb_install_test: dicedare is installed here already, and the test would purge it" >&2
  exit 1
fi
deb=$(ls build-deb/dicedare_*_"$(dpkg --print-architecture)".deb)
version=$(sed -n 's/^project(dicedare VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
export DEBIAN_FRONTEND=noninteractive
play=$(mktemp -d)
trap 'rm -rf "$play"' EXIT
start=$(date +%s)

apt-get install -y -qq "./$deb" >"$play/install.log" 2>&1 || { cat "$play/install.log" >&2; exit 1; }
installed=$(dpkg -L dicedare)

# From a folder outside the tree, with a player's shell (PATH with /usr/games) and no hint of
# where the assets are: the program finds them in /usr/share/dicedare and its data folder in the
# player's home.
(cd "$play" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$play/home" \
  dicedare --version) >"$play/version"
if [ "$(cat "$play/version")" != "dicedare $version" ]; then
  echo "deb_install_test: the installed game says \"$(cat "$play/version")\", not dicedare $version" >&2
  exit 1
fi
echo "installed: $(cat "$play/version") from /usr/games"
cp tests/scenarios/board2_whole_game.txt "$play/game.txt"
(cd "$play" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$play/home" \
  dicedare --headless --seed 1 --script game.txt)
[ -f "$play/home/.local/share/dicedare/store.sqlite" ] ||
  { echo "deb_install_test: the game kept nothing in the player's data folder" >&2; exit 1; }

apt-get purge -y -qq dicedare >"$play/purge.log" 2>&1 || { cat "$play/purge.log" >&2; exit 1; }
# What the package installed is gone, but for folders that other packages own too.
left=()
while IFS= read -r path; do
  [ "$path" != /. ] && [ -e "$path" ] || continue
  dpkg -S "$path" >/dev/null 2>&1 || left+=("$path")
done <<<"$installed"
if dpkg-query -W -f='${db:Status-Status}' dicedare 2>/dev/null | grep -qv '^not-installed$'; then
  left+=("the package's own record in dpkg")
fi
if [ ${#left[@]} -gt 0 ]; then
  echo "deb_install_test: purging the package left behind:" >&2
  printf '  %s\n' "${left[@]}" >&2
  exit 1
fi
echo "deb_install_test: installed, played and purged in $(($(date +%s) - start)) s; nothing left behind"
