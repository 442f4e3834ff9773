// The game's page against a bare SDL2 page built the same way, in Debian's headless Chromium:
// navigation to the first presented frame (alternating runs, a fresh browser context each),
// the bytes each page transfers before that frame, compressed as a static host would serve
// them (gzip -9), and the share of each part of the game's.
//   node bench/web_bench.mjs GAME_SITE BARE_SITE [RUNS]
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");
const [gameSite, bareSite, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 15);

function serve(dir) {
  return new Promise((resolve) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
      "--directory", dir], { stdio: ["ignore", "pipe", "ignore"] });
    server.stdout.on("data", (chunk) => {
      const m = /port (\d+)/.exec(String(chunk));
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
  });
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const MiB = (n) => (n / 1048576).toFixed(2) + " MiB";

const game = await serve(gameSite);
const bare = await serve(bareSite);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: process.getuid() === 0 ? ["--no-sandbox"] : [] });

// One navigation: milliseconds from its start to the first presented frame, and the files
// fetched before it.
async function visit(url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const fetched = new Set();
  page.on("request", (r) => fetched.add(new URL(r.url()).pathname));
  await page.goto(url);
  const at = await page.waitForFunction(() => window.Module && window.Module.firstFrameAt,
    null, { timeout: 60000 }).then((h) => h.jsonValue());
  await context.close();
  return { at, fetched: [...fetched] };
}

const times = { game: [], bare: [] };
let files = { game: [], bare: [] };
await visit(`${game.url}?offline=off`);  // warm the server and the browser's own start
for (let i = 0; i < runs; ++i) {
  for (const [name, url] of i % 2 ? [["bare", `${bare.url}bare.html`], ["game",
    `${game.url}?offline=off`]] : [["game", `${game.url}?offline=off`], ["bare",
    `${bare.url}bare.html`]]) {
    const v = await visit(url);
    times[name].push(v.at);
    files[name] = v.fetched;
  }
}
await browser.close();
game.stop();
bare.stop();

const bytes = (site, list) => list.map((p) => path.join(site, p === "/" ? "index.html" : p))
  .filter((f) => fs.existsSync(f)).reduce((sum, f) => sum + gz(f), 0);
const gameBytes = bytes(gameSite, files.game);
const bareBytes = bytes(bareSite, files.bare);
console.log(`first presented frame: game ${median(times.game).toFixed(0)} ms, bare ` +
  `${median(times.bare).toFixed(0)} ms (medians of ${runs} alternating runs): ` +
  `${(median(times.game) / median(times.bare)).toFixed(2)}x`);
console.log(`transferred before it, gzip -9: game ${MiB(gameBytes)}, bare ${MiB(bareBytes)}`);
console.log(`game files fetched: ${files.game.join(" ")}`);

// Frame costs in the game's page: the four-player board with a card open, steady, and the
// worst frame of a token walk; then memory (wasm memory plus the JS heap) after each of ten
// whole games.
const game2 = await serve(gameSite);
const browser2 = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--enable-precise-memory-info"] });
const context = await browser2.newContext({ viewport: { width: 1280, height: 720 } });
const page = await context.newPage();
await page.goto(`${game2.url}?offline=off&store=memory&seed=1&scene=2`);
await page.waitForFunction(() => window.Module && window.Module.firstFrameAt);
const run = (text) => page.evaluate((t) => window.Module.runScript(t), text);
const costsFor = async (ms) => {
  await page.evaluate(() => { window.Module.frameCosts.length = 0; });
  await page.waitForTimeout(ms);
  return page.evaluate(() => window.Module.frameCosts.slice());
};
await run("tap tutorıal-close\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n");
await page.waitForTimeout(500);
const steady = await costsFor(3000);
// Walks one after another: the card closes, the dice rolls a six and the token walks to the
// card of the square it lands on, which stays open for three seconds before the next walk
// closes it.
const walks = [];
for (let i = 0; i < 10; ++i) {
  await page.evaluate(() => { window.Module.frameCosts.length = 0; });
  await run("tap cbutton\nroll 6\ntap Dice\n");
  await page.waitForTimeout(2500);
  walks.push(await page.evaluate(() => window.Module.frameCosts.slice()));
  if (await run("seconds 4\nexpect visible cezaP\n") !== 0) await run("tap cbutton\nseconds 1\n");
  await page.waitForTimeout(3000);  // the card is read out, as before the first walk
}
const walk = walks.flat();
const firsts = walks.map((w) => w[0]);
console.log(`four-player board, card open: ${median(steady).toFixed(2)} ms median frame ` +
  `(${steady.length} frames), worst ${Math.max(...steady).toFixed(2)} ms`);
console.log(`token walk: worst frame ${Math.max(...walk).toFixed(2)} ms, median ` +
  `${median(walk).toFixed(2)} ms (${walk.length} frames of ${walks.length} walks); each ` +
  `walk's worst: ${walks.map((w) => Math.max(...w).toFixed(1)).join(" ")} ms; its first ` +
  `frame: ${firsts.map((f) => f.toFixed(1)).join(" ")} ms`);

// A page left in the menu: the share of the page's main thread that is busy (Chromium's
// TaskDuration over five seconds of wall time), after the menu has settled.
{
  const idle = await context.newPage();
  await idle.goto(`${game2.url}?offline=off&store=memory&seed=1`);
  await idle.waitForFunction(() => window.Module && window.Module.firstFrameAt);
  await idle.evaluate(() => window.Module.runScript("tap IntroStart\n"));
  await idle.waitForTimeout(3000);
  const cdp = await context.newCDPSession(idle);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics
    .find((m) => m.name === "TaskDuration").value;
  const from = await busy();
  const started = performance.now();
  await idle.waitForTimeout(5000);
  const share = (await busy() - from) / ((performance.now() - started) / 1000);
  console.log(`menu left alone: main thread busy ${(100 * share).toFixed(2)} % of the time`);
  await idle.close();
}

const wholeGame = fs.readFileSync(new URL("../tests/scenarios/board2_whole_game.txt", import.meta.url),
  "utf8");
const memory = [];
for (let i = 0; i < 10; ++i) {
  const rc = await run("store canst 5\nload menu\n" + wholeGame);
  if (rc !== 0) {
    const said = await page.evaluate(() => window.dicedare.output.slice(-3).join("\n"));
    throw new Error(`game ${i + 1}: the script failed (${rc}):\n${said}`);
  }
  await page.waitForTimeout(200);
  memory.push(await page.evaluate(() => (window.Module.HEAPU8.length +
    performance.memory.usedJSHeapSize) / 1048576));
}
console.log(`wasm memory + JS heap after each of 10 whole games: ` +
  memory.map((m) => m.toFixed(1)).join(" ") + " MiB");
await browser2.close();
game2.stop();
