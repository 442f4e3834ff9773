#!/usr/bin/env bash
# Builds the join page of the rooms of phones into OUT_DIR: plain HTML, CSS and JavaScript and
# the NATS WebSocket client from npm at the version web/join/package-lock.json pins, vendored
# beside the page (never fetched from elsewhere when a phone opens it). With SERVER, the page
# also gets join-config.json naming the server's WebSocket address, for phones that type a
# room's code instead of scanning its address.
#   tools/join_site.sh OUT_DIR [SERVER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$1"
server="${2:-}"
command -v npm >/dev/null || {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >/dev/null
  else
    echo "join_site.sh: needs sudo apt-get install -y npm" >&2
    exit 1
  fi
}
lock=web/join/package-lock.json
stamp=web/join/node_modules/.lock-installed
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
  (cd web/join && npm ci --no-audit --no-fund --omit=optional >/dev/null)
  cp "$lock" "$stamp"
fi
mkdir -p "$out"
cp web/join/join.html web/join/join.css web/join/join.js "$out/"
cp web/join/node_modules/nats.ws/esm/nats.js "$out/nats.js"
if [ -n "$server" ]; then
  python3 -c 'import json, sys; print(json.dumps({"server": sys.argv[1]}))' "$server" \
    >"$out/join-config.json"
fi
