#!/usr/bin/env bash
# Runs a command beside a NATS server of its own: JetStream and WebSocket on loopback ports the
# server picks, its store in a temporary folder; stops the server and removes the folder after.
# The command finds the server in DICEDARE_NATS_URL (and DICEDARE_NATS_WS_URL for pages).
#   tests/rooms/with_nats.sh COMMAND [ARGS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
pid=""
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    # Not this shell's child: its end is watched for, up to five seconds.
    for _ in $(seq 250); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  fi
  rm -rf "$dir"
}
trap stop EXIT
mapfile -t started < <("$root/tools/nats_server.sh" "$dir" 127.0.0.1 127.0.0.1)
[ "${#started[@]}" -eq 3 ] || exit 1
pid="${started[0]}"
export DICEDARE_NATS_URL="${started[1]}" DICEDARE_NATS_WS_URL="${started[2]}"
set +e
"$@"
status=$?
set -e
exit "$status"
