#!/usr/bin/env bash
# ./run.sh --rooms: the game with phones as controllers on this machine's network. Starts a
# NATS server (JetStream and WebSocket; its store under the user's cache folder), serves the
# join page on the machine's LAN address, and starts the game with rooms on. Everything it
# started stops with the game. Extra arguments go to the game.
#   tools/rooms_run.sh [GAME OPTIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
# The address phones on the same Wi-Fi reach this machine at: the source address of its
# default route, else the first address it has, else loopback (phones on this machine only).
lan="$(ip -4 route get 192.0.2.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n1 || true)"
[ -n "$lan" ] || lan="$(hostname -I 2>/dev/null | awk '{print $1}' || true)"
[ -n "$lan" ] || lan=127.0.0.1
state="${XDG_CACHE_HOME:-$HOME/.cache}/dicedare"
mkdir -p "$state"
pids=()
stop() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop EXIT
# The server's client port stays on loopback (only this game writes rooms); phones reach its
# WebSocket port on the LAN.
mapfile -t started < <(tools/nats_server.sh "$state/nats" 127.0.0.1 "$lan")
[ "${#started[@]}" -eq 3 ] || exit 1
pids+=("${started[0]}")
client="${started[1]}" ws="${started[2]}"
site="$state/join-site"
tools/join_site.sh "$site" "$ws"
port="${DICEDARE_JOIN_PORT:-8080}"
python3 -m http.server "$port" --bind "$lan" --directory "$site" >"$state/join-site.log" 2>&1 &
pids+=("$!")
join="http://$lan:$port/join.html"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDICEDARE_TESTS=OFF -DDICEDARE_BENCH=OFF >/dev/null
cmake --build build --target dicedare dicedare_assets
echo "Dice & Dare with phones: in the menu, tap Play with phones; phones on this network open"
echo "  $join"
echo "and type the room code, or scan the code on the screen."
set +e
build/dicedare --rooms-server "$client" --rooms-phones "$ws" --rooms-join "$join" "$@"
status=$?
exit "$status"
