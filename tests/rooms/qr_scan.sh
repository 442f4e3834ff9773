#!/usr/bin/env bash
# The menu's "Play with phones" opens a room whose code a phone's camera reads: the shared
# screen is rendered to a PNG and zbarimg (zbar-tools) decodes the code back into the join
# address, which carries the room's secret and the phones' server. The secret appears nowhere
# in what the game prints.
#   tests/rooms/qr_scan.sh DICEDARE ASSETS
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v zbarimg >/dev/null || { echo "qr_scan.sh: zbarimg is not installed (tools/deps.sh test)" >&2; exit 1; }
export DICEDARE_BIN="$1" DICEDARE_ASSETS_DIR="$2"
exec "$here/with_nats.sh" bash -c '
set -euo pipefail
tmp="$(mktemp -d)"
trap "rm -rf \"$tmp\"" EXIT
join="http://192.0.2.7:8123/join.html"
printf "%s\n" "tap IntroStart" "tap Choice2" "tap PhonesButton" "expect visible RoomPanel" \
  "expect room open" "expect visible RoomQr" > "$tmp/script.txt"
"$DICEDARE_BIN" --assets "$DICEDARE_ASSETS_DIR" --data-dir :memory: --seed 1 --headless \
  --script "$tmp/script.txt" --screenshot "$tmp/menu.png" --rooms-server "$DICEDARE_NATS_URL" \
  --rooms-phones "$DICEDARE_NATS_WS_URL" --rooms-join "$join" >"$tmp/out.txt" 2>&1 \
  || { cat "$tmp/out.txt"; exit 1; }
scanned="$(zbarimg -q --raw "$tmp/menu.png" 2>/dev/null)"
server="$(python3 -c "import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=\"\"))" \
  "$DICEDARE_NATS_WS_URL")"
pattern="^${join}#room=([0-9a-f]{32})&server=${server}\$"
if ! [[ "$scanned" =~ $pattern ]]; then
  echo "FAIL: the scanned code says \"$scanned\", not the join address with a room and $server"
  exit 1
fi
if grep -q "${BASH_REMATCH[1]}" "$tmp/out.txt"; then
  echo "FAIL: the room secret was printed:"; cat "$tmp/out.txt"; exit 1
fi
echo "qr_scan: the code reads back as the join address"
'
