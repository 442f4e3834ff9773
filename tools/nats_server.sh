#!/usr/bin/env bash
# Starts a NATS server with JetStream and WebSocket for the rooms of phones, on ports it picks,
# and prints three lines once it listens: its process id, the client URL and the WebSocket URL.
# Its config, store and log are in DIR.
#   tools/nats_server.sh DIR CLIENT_HOST WEBSOCKET_HOST
set -euo pipefail
dir="$1" client_host="$2" ws_host="$3"
server="$(command -v nats-server || echo /usr/sbin/nats-server)"
[ -x "$server" ] || { echo "nats_server.sh: nats-server is not installed (tools/deps.sh)" >&2; exit 1; }
mkdir -p "$dir"
rm -f "$dir"/*.ports
# no_tls: the join pages are plain http:// pages on the LAN (a https:// page needs wss://).
cat > "$dir/server.conf" <<CONF
listen: "$client_host:-1"
jetstream { store_dir: "$dir/js" }
websocket { listen: "$ws_host:-1", no_tls: true }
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
  echo "nats_server.sh: the server did not start:" >&2
  cat "$dir/server.log" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
# The ports file is one JSON object: {"nats": ["nats://H:P"], "websocket": ["ws://H:P"]}.
client="$(grep -o '"nats://[^"]*"' "$ports" | head -n1 | tr -d '"')"
ws="$(grep -o '"ws://[^"]*"' "$ports" | head -n1 | tr -d '"')"
if [ -z "$client" ] || [ -z "$ws" ]; then
  echo "nats_server.sh: no client or WebSocket port in $(cat "$ports")" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
printf '%s\n%s\n%s\n' "$pid" "$client" "$ws"
