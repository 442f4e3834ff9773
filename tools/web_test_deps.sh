#!/usr/bin/env bash
# Installs what the browser tests need: Debian's Chromium, and playwright-core from npm at the
# version tests/web/package-lock.json pins (it drives that Chromium; no browser is downloaded).
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; install them with: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
lock=tests/web/package-lock.json
stamp=tests/web/node_modules/.lock-installed
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
  cp "$lock" "$stamp"
fi
