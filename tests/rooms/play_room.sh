#!/usr/bin/env bash
# Plays an automation script on the desktop game with rooms on, beside a NATS server of its own
# (tests/rooms/with_nats.sh): the script's phones go through that server.
#   tests/rooms/play_room.sh DICEDARE ASSETS SCRIPT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/with_nats.sh" bash -c '
  exec "$1" --headless --assets "$2" --data-dir :memory: --seed 1 --script "$3" \
    --rooms-server "$DICEDARE_NATS_URL" --rooms-phones "$DICEDARE_NATS_WS_URL" \
    --rooms-join http://127.0.0.1:9/join.html' play_room "$@"
