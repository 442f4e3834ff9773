// The page on a phone: Debian's headless Chromium with a phone's screen (390×844 CSS px, touch,
// the pixel ratio given), its CPU slowed down 4× through the DevTools protocol, as a mid-range
// phone runs the game's code. For each site named on the command line (alternating, a fresh
// browser context each): the canvas's pixels and the frames of token walks on the four-player
// board (the card closes, a six is rolled, the dice tumbles, the token walks to its next card,
// which enters; with the card open nothing moves and no frame is drawn).
//   node bench/web_phone.mjs [--ratio R] [--walks N] [--rounds N] NAME=SITE[?QUERY] ...
// (QUERY: more of the page's address options, e.g. renderer=gpu)
import { createRequire } from "node:module";
import { serve } from "../tests/web/harness.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const options = { ratio: 2, walks: 6, rounds: 2, throttle: 4 };
const sites = [];
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; ++i) {
  if (argv[i].startsWith("--")) options[argv[i].slice(2)] = Number(argv[++i]);
  else sites.push(/^([^=]+)=([^?]+)\??(.*)$/.exec(argv[i]).slice(1));
}
if (sites.length === 0) throw new Error("name a site: NAME=DIR");

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: process.getuid() === 0 ? ["--no-sandbox"] : [] });

// One visit of a site on the phone: the costs of its frames in milliseconds.
async function visit(url, query) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: options.ratio, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`${url}?offline=off&store=memory&seed=1&scene=2${query ? "&" + query : ""}`);
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null,
    { timeout: 60000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: options.throttle });
  const run = (text) => page.evaluate((t) => window.Module.runScript(t), text);
  const costs = () => page.evaluate(() => window.Module.frameCosts.splice(0));
  await run("tap tutorıal-close\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n");
  await page.waitForTimeout(1500);
  await costs();
  const walks = [];
  for (let i = 0; i < options.walks; ++i) {
    await run("tap cbutton\nroll 6\ntap Dice\n");
    await page.waitForTimeout(4000);
    walks.push(await costs());
    if (await run("expect visible cezaP\n") !== 0) await run("tap cbutton\nseconds 1\n");
    await page.waitForTimeout(1500);  // the card is read out
    await costs();
  }
  const backing = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return `${c.width}×${c.height}`;
  });
  await context.close();
  return { walks, backing };
}

const results = Object.fromEntries(sites.map(([name]) => [name, []]));
const served = await Promise.all(sites.map(([, dir]) => serve(dir)));
for (let round = 0; round < options.rounds; ++round) {
  const order = sites.map((s, k) => k);
  if (round % 2) order.reverse();
  for (const k of order) results[sites[k][0]].push(await visit(served[k].url, sites[k][2]));
}
await browser.close();
served.forEach((s) => s.stop());

console.log(`phone 390×844 at pixel ratio ${options.ratio}, CPU throttled ${options.throttle}×, ` +
  `four-player board; ${options.rounds} visits of ${options.walks} walks each`);
for (const [name] of sites) {
  const visits = results[name];
  const walk = visits.flatMap((v) => v.walks.flat());
  const worst = visits.flatMap((v) => v.walks.map((w) => Math.max(...w)));
  console.log(`${name}: canvas ${visits[0].backing}; walks: median frame ` +
    `${median(walk).toFixed(2)} ms, worst ${Math.max(...walk).toFixed(2)} ms ` +
    `(${walk.length} frames; each walk's worst ${worst.map((w) => w.toFixed(1)).join(" ")})`);
}
