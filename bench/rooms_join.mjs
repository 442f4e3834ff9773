// The join page of a room on the phone profile: what it weighs compressed as a static host
// serves it (gzip -9), and the time from opening the address a phone scanned to a seat list it
// can tap, with the CPU throttled 4× (a slow phone) and without. A desktop host opens a real
// room on a NATS server of the bench's own; the page is served on loopback.
//   node bench/rooms_join.mjs [RUNS]     (after cmake --build build --target dicedare)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import readline from "node:readline";
import { spawn, execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const runs = Number(process.argv[2] || 10);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-join-bench-"));
const [pid, client, ws] = execFileSync(path.join(root, "tools/nats_server.sh"),
  [path.join(tmp, "nats"), "127.0.0.1", "127.0.0.1"], { encoding: "utf8" }).trim().split("\n");
const site = path.join(tmp, "site");
execFileSync(path.join(root, "tools/join_site.sh"), [site, ws]);

let total = 0;
for (const f of fs.readdirSync(site).sort()) {
  const gz = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  total += gz;
  console.log(`${f}: ${gz} bytes gzip`);
}
console.log(`join page in all: ${total} bytes gzip (${(total / 1024).toFixed(1)} KB)`);

const http = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
  "--directory", site], { stdio: ["ignore", "pipe", "ignore"] });
const base = await new Promise((resolve) => http.stdout.on("data", (d) => {
  const m = /port (\d+)/.exec(String(d));
  if (m) resolve(`http://127.0.0.1:${m[1]}/`);
}));
fs.writeFileSync(path.join(tmp, "host.txt"),
  "tap IntroStart\ntap Choice2\ntap PhonesButton\ndump RoomCode\nroom wait 600 NoSuchThing\n");
const game = spawn(path.join(root, "build/dicedare"), ["--headless", "--assets",
  path.join(root, "assets"), "--data-dir", ":memory:", "--ads", "off", "--script",
  path.join(tmp, "host.txt"), "--rooms-server", client, "--rooms-phones", ws,
  "--rooms-join", `${base}join.html`], { stdio: ["ignore", "pipe", "inherit"] });
const code = await new Promise((resolve) => readline.createInterface({ input: game.stdout })
  .on("line", (l) => { if (l.includes("RoomCode")) resolve(JSON.parse(l).objects.RoomCode.text); }));

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: process.getuid() === 0 ? ["--no-sandbox"] : [] });
const profile = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };
// The address the code on the screen holds, as a first phone finds it by the short code.
let address;
{
  const context = await browser.newContext(profile);
  const page = await context.newPage();
  await page.goto(`${base}join.html`);
  await page.fill("#code", code);
  await page.click("#find button");
  await page.waitForSelector("#seats button:not([disabled])");
  address = page.url();
  await context.close();
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const rate of [1, 4]) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(profile);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    const start = Date.now();
    await page.goto(address);
    await page.waitForSelector("#seats button:not([disabled])");
    times.push(Date.now() - start);
    await context.close();
  }
  console.log(`CPU ${rate}×: open to a tappable seat list, median ${median(times)} ms, ` +
    `max ${Math.max(...times)} ms over ${runs} loads (${times.join(" ")})`);
}
await browser.close();
game.kill();
http.kill();
process.kill(Number(pid));
fs.rmSync(tmp, { recursive: true, force: true });
