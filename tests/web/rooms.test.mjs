// A room of phones: the desktop game hosts it, driven by its automation driver, and phones in
// Chromium's phone profile join it from the join page, find it by its short code, keep their
// seat over a reload and play a turn: the roll, the card on every phone, the vote, the points.
// The NATS server is the test's own, on loopback ports it picks.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { spawn, execFileSync } from "node:child_process";
import { after, before, test } from "node:test";
import { chromium, devices } from "playwright-core";
import { browserOptions, root, serve, watch } from "./harness.mjs";

const game = path.join(root, "build/dicedare");
let tmp, nats, site, browser;

before(async () => {
  assert.ok(fs.existsSync(game), `no desktop game at ${game}`);
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-rooms-"));
  const [pid, client, ws] = execFileSync(path.join(root, "tools/nats_server.sh"),
    [path.join(tmp, "nats"), "127.0.0.1", "127.0.0.1"], { encoding: "utf8" }).trim().split("\n");
  nats = { pid: Number(pid), client, ws };
  execFileSync(path.join(root, "tools/join_site.sh"), [path.join(tmp, "site"), ws]);
  site = await serve(path.join(tmp, "site"));
  browser = await chromium.launch(browserOptions);
});

after(async () => {
  await browser?.close();
  site?.stop();
  if (nats) try { process.kill(nats.pid); } catch { /* already gone */ }
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
});

// The game with rooms on, playing `script`; its printed lines arrive one by one.
function host(script) {
  const file = path.join(tmp, "host.txt");
  fs.writeFileSync(file, script);
  const child = spawn(game, ["--headless", "--assets", path.join(root, "assets"),
    "--data-dir", ":memory:", "--seed", "1", "--ads", "off", "--script", file,
    "--rooms-server", nats.client, "--rooms-phones", nats.ws,
    "--rooms-join", `${site.url}join.html`], { stdio: ["ignore", "pipe", "pipe"] });
  const lines = [];
  const waiting = [];
  readline.createInterface({ input: child.stdout }).on("line", (line) => {
    lines.push(line);
    for (const w of waiting.splice(0)) w();
  });
  let stderr = "";
  child.stderr.on("data", (d) => { stderr += d; });
  const ended = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  return {
    lines,
    get stderr() { return stderr; },
    ended,
    async line(match) {
      for (;;) {
        const found = lines.find((l) => match.test(l));
        if (found) return found;
        await new Promise((resolve) => waiting.push(resolve));
      }
    },
  };
}

async function phone() {
  const context = await browser.newContext({ ...devices["Pixel 5"], viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = watch(page);
  return { context, page, problems };
}

async function joinByCode(p, code, name, seat) {
  await p.page.goto(`${site.url}join.html`);
  await p.page.fill("#code", code);
  await p.page.click("#find button");
  await p.page.waitForSelector(`#seats button[data-seat="${seat}"]:not([disabled])`);
  await p.page.fill("#name", name);
  await p.page.click(`#seats button[data-seat="${seat}"]`);
  await p.page.waitForFunction((n) => document.getElementById("me").textContent.includes(n), name);
}

test("phones find the room by its code, keep their seats and play a turn", async () => {
  const h = host([
    "tap IntroStart", "tap Choice2", "tap PhonesButton", "expect room open", "dump RoomCode",
    "expect seat 0 Ada", "expect seat 1 Bo", "room wait 1",
    "tap RoomPanel-close", "tap PlayButton", "expect scene 1", "call sıngle2.tutkapa",
    "tick-ms 1000", "roll 3", "room wait 10",
    "expect field Player1:FollowThePath.waypointIndex 4",
    "expect field Player2:FollowThePath.waypointIndex 0", "room wait 2", ""].join("\n"));
  const dump = JSON.parse(await h.line(/"RoomCode"/));
  const code = dump.objects.RoomCode.text;
  assert.match(code, /^[2-9A-HJKMNP-Z]{3} [2-9A-HJKMNP-Z]{3}$/);

  const ada = await phone();
  const bo = await phone();
  await joinByCode(ada, code.replace(" ", "").toLowerCase(), "Ada", 0);
  await joinByCode(bo, code, "Bo", 1);
  // Bo's seat is taken on Ada's list too.
  await ada.page.reload();
  await ada.page.waitForFunction(() => document.getElementById("me").textContent.includes("Ada"));
  assert.equal(await ada.page.isVisible("#lobby"), false, "a reload keeps the seat");

  // Ada's turn: her phone says so and rolls.
  await ada.page.waitForSelector("#roll:not([hidden])", { timeout: 15000 });
  assert.equal(await ada.page.textContent("#turn"), "Your turn!");
  assert.equal(await bo.page.isVisible("#roll"), false);
  await ada.page.tap("#roll");
  // The card is on both phones; Bo votes, and the group's vote gives Ada her points.
  await bo.page.waitForSelector("#card:not([hidden])", { timeout: 10000 });
  assert.notEqual((await bo.page.textContent("#card-text")).trim(), "");
  assert.equal(await ada.page.isVisible("#vote"), false, "no vote on one's own card");
  await bo.page.screenshot({ path: process.env.DICEDARE_ROOM_SHOT || path.join(tmp, "bo.png") });
  await bo.page.tap("#vote-done");
  await ada.page.waitForFunction(
    () => document.getElementById("points").textContent.includes("Ada · 2 ★"), null,
    { timeout: 10000 });
  await bo.page.waitForFunction(() => document.getElementById("turn").textContent === "Your turn!",
    null, { timeout: 10000 });

  assert.equal(await h.ended, 0, h.lines.join("\n") + h.stderr);
  assert.deepEqual([...ada.problems, ...bo.problems], []);
  await ada.context.close();
  await bo.context.close();
});
