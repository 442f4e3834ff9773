# Sourced by the bench scripts: `start_xvfb NAME [SCREEN]` makes the folder $tmp (removed at
# exit), starts a private Xvfb with a screen of SCREEN (default 1280x720x24) on a free display
# and sets $display to it (":N"). NAME prefixes the messages.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "$1: needs Xvfb" >&2; exit 2; }
  tmp=$(mktemp -d)
  exec 9>"$tmp/display"
  Xvfb -displayfd 9 -screen 0 "${2:-1280x720x24}" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
  for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || { echo "$1: Xvfb did not start" >&2; exit 2; }
  display=":$(cat "$tmp/display")"
}
