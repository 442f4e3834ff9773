// The bytes of a first visit of the site, as a static host serves them gzip-compressed (-9),
// counted at the server for every request the browser makes (the page's and its service
// worker's): those before the first menu frame, and the whole visit once the offline copy is
// complete and the network has been quiet for two seconds.
//   node bench/first_visit.mjs SITE [RUNS]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const [siteArg, runsArg] = process.argv.slice(2);
const site = path.resolve(siteArg);
const runs = Number(runsArg || 3);

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".ttf": "font/ttf", ".otf": "font/otf" };
const packed = new Map();
const gz = (file) => {
  if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length);
  return packed.get(file);
};
let log = [];
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  const stat = fs.statSync(file);
  const modified = stat.mtime.toUTCString();
  if (req.headers["if-modified-since"] === modified) {
    log.push({ name, bytes: 0, at: Date.now() });
    res.writeHead(304).end();
    return;
  }
  log.push({ name, bytes: gz(file), at: Date.now() });
  res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream",
    "content-length": stat.size, "last-modified": modified });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: process.getuid() === 0 ? ["--no-sandbox"] : [] });

const MiB = (n) => (n / 1048576).toFixed(2) + " MiB";
const sum = (entries) => entries.reduce((s, e) => s + e.bytes, 0);
for (let i = 0; i < runs; ++i) {
  // Before the first menu frame: the page's own requests, with no service worker.
  log = [];
  let context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  let page = await context.newPage();
  await page.goto(`${url}?offline=off`);
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null,
    { timeout: 60000 });
  const beforeFrame = log.slice();
  await context.close();

  // The whole first visit: the offline copy complete (the page says when; a site that does
  // not is waited for until its worker controls the page) and the network quiet.
  log = [];
  context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null,
    { timeout: 60000 });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 60000 });
  await page.evaluate(() => window.dicedare.offline).catch(() => {});
  for (let quiet = log.length; ;) {
    await page.waitForTimeout(2000);
    if (log.length === quiet) break;
    quiet = log.length;
  }
  const all = log.slice();
  const counts = {};
  for (const e of all) counts[e.name] = (counts[e.name] || 0) + 1;
  console.log(`run ${i + 1}: before the first frame ${MiB(sum(beforeFrame))} ` +
    `(${beforeFrame.length} requests), whole first visit ${MiB(sum(all))} (${all.length} requests)`);
  if (i === 0) {
    console.log("  fetched: " + Object.entries(counts).map(([n, c]) => c > 1 ? `${n} ×${c}` : n)
      .join(", "));
  }
  await context.close();
}
await browser.close();
server.close();
