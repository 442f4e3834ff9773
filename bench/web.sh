#!/usr/bin/env bash
# Browser benchmarks of the web build against a bare SDL2 page built the same way.
#   bench/web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web_build.sh >/dev/null
tools/web_test_deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --build build-web --target bare >/dev/null
bare=build-web/bare-site
rm -rf "$bare" && mkdir -p "$bare"
cp build-web/bare.js build-web/bare.wasm build-web/bare.data "$bare/"
cat >"$bare/bare.html" <<'HTML'
<!doctype html><html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%}
canvas{display:block;width:100vw;height:100vh}</style></head><body>
<canvas id="canvas"></canvas><script>var Module = { canvas: document.getElementById("canvas") };
</script><script src="bare.js" async></script></body></html>
HTML
python3 tools/web_site.py parts build-web
node bench/web_bench.mjs build-web/site "$bare" "${1:-15}"
# The same site on a phone at pixel ratios 2 and 3, its CPU slowed down 4×: software and WebGL.
for ratio in 2 3; do
  node bench/web_phone.mjs --ratio "$ratio" software=build-web/site webgl=build-web/site?renderer=gpu
done
