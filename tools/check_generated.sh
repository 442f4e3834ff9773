#!/usr/bin/env bash
# Regenerates the scene files, the C++ tables written from data/ and the generated assets into
# a temporary folder and fails on any difference from what is committed, so the generators and
# the files they write never drift.
set -euo pipefail
cd "$(dirname "$0")/.."
# The generators need python3, ffmpeg (with libtheora and libvorbis) and the DejaVu font of
# the intro's title.
need=()
command -v python3 >/dev/null || need+=(python3)
command -v ffmpeg >/dev/null || need+=(ffmpeg)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || need+=(fonts-dejavu-core)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  else
    echo "check_generated: needs sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
fi
# The checks of the generator's data files (a language lacking a text key, ...).
if ! log=$(cd tools && python3 -m unittest discover -s scenes -t . -p '*_test.py' 2>&1); then
  echo "$log" >&2
  echo "check_generated: the tests of the generator's data checks failed" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/make_scenes.py --out "$out/scenes" --header "$out/game_tables.h" \
  --levels-header "$out/card_levels.h" >/dev/null
python3 tools/make_assets.py --out "$out/assets" >/dev/null
python3 tools/make_listing.py --out "$out/packaging" >/dev/null
python3 tools/make_text_characters.py --out "$out/text_characters.h" >/dev/null
status=0
diff -r "$out/scenes" assets/scenes || status=1
diff "$out/game_tables.h" src/generated/game_tables.h || status=1
diff "$out/card_levels.h" src/generated/card_levels.h || status=1
diff "$out/text_characters.h" src/generated/text_characters.h || status=1
# make_assets.py writes every file under assets/ except the scene files.
diff -r -x scenes "$out/assets" assets || status=1
for f in "$out"/packaging/*; do diff "$f" "packaging/$(basename "$f")" || status=1; done
if [ "$status" -ne 0 ]; then
  echo "check_generated: committed files differ from what tools/make_scenes.py," \
    "tools/make_assets.py, tools/make_listing.py and tools/make_text_characters.py write;" \
    "regenerate and commit them" >&2
  exit 1
fi
echo "check_generated: scenes, tables, assets and the listing match their generators"
