#!/usr/bin/env bash
# Runs a command beside a NATS server of its own: JetStream and WebSocket on loopback ports the
# server picks, its store in a temporary folder; stops the server and removes the folder after.
# The command finds the server in DICEDARE_NATS_URL (and DICEDARE_NATS_WS_URL for pages).
#   tests/rooms/with_nats.sh COMMAND [ARGS...]
set -euo pipefail
server="$(command -v nats-server || echo /usr/sbin/nats-server)"
[ -x "$server" ] || { echo "with_nats.sh: nats-server is not installed (tools/deps.sh test)" >&2; exit 1; }
dir="$(mktemp -d)"
pid=""
stop() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap stop EXIT
cat > "$dir/server.conf" <<CONF
listen: 127.0.0.1:-1
jetstream { store_dir: "$dir/js" }
websocket { listen: "127.0.0.1:-1", no_tls: true }
CONF
"$server" -c "$dir/server.conf" --ports_file_dir "$dir" >"$dir/server.log" 2>&1 &
pid=$!
ports=""
for _ in $(seq 100); do
  ports="$(ls "$dir"/*.ports 2>/dev/null | head -n1 || true)"
  [ -n "$ports" ] && [ -s "$ports" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$ports" ] || [ ! -s "$ports" ]; then
  echo "with_nats.sh: the server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
# The ports file is one JSON object: {"nats": ["nats://127.0.0.1:P"], "websocket": ["ws://..."]}.
DICEDARE_NATS_URL="$(grep -o '"nats://[^"]*"' "$ports" | head -n1 | tr -d '"')"
DICEDARE_NATS_WS_URL="$(grep -o '"ws://[^"]*"' "$ports" | head -n1 | tr -d '"')"
export DICEDARE_NATS_URL DICEDARE_NATS_WS_URL
[ -n "$DICEDARE_NATS_URL" ] || { echo "with_nats.sh: no client port in $(cat "$ports")" >&2; exit 1; }
set +e
"$@"
status=$?
set -e
exit "$status"
