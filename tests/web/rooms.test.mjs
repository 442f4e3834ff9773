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

// The phone plays its part whenever the page offers it: Roll on its turn, Done on the others'
// cards; `extra` runs first on every round.
function autoplay(p, extra = async () => {}, mayVote = () => true) {
  let stopped = false;
  const loop = (async () => {
    while (!stopped) {
      await extra();
      // What was on offer may be gone by the tap: the next round looks again.
      const tap = (selector) => p.page.tap(selector, { timeout: 500 }).catch(() => {});
      if (await p.page.isVisible("#roll")) await tap("#roll");
      if (mayVote() && await p.page.isVisible("#vote") && await p.page.isEnabled("#vote-done"))
        await tap("#vote-done");
      await p.page.waitForTimeout(100);
    }
  })();
  return async () => { stopped = true; await loop; };
}

const text = (p, id) => p.page.textContent(id);
const until = (p, fn, arg, timeout = 10000) => p.page.waitForFunction(fn, arg, { timeout });

test("two phones play a whole game: seats, private dares, offline, power-ups, votes, a win and Play again",
  { timeout: 240000 }, async () => {
    const h = host([
      "tap IntroStart", "tap Choice2", "tap PhonesButton", "expect room open", "dump RoomCode",
      "expect seat 0 Ada", "expect seat 1 Bo", "room wait 1",
      "tap RoomPanel-close", "tap PlayButton", "expect scene 1", "call sıngle2.tutkapa",
      "tick-ms 1000", `roll ${"4 ".repeat(24).trim()}`,
      "room wait 200 winpanel", "expect visible winpanel", "room wait 1",
      "tap PlayAgainButton", "expect scene 1", "room wait 1",
      "expect seat 0 Ada", "expect seat 1 Bo",
      "expect field Player1:FollowThePath.waypointIndex 0", "room wait 4", ""].join("\n"));
    const dump = JSON.parse(await h.line(/"RoomCode"/));
    const code = dump.objects.RoomCode.text;
    assert.match(code, /^[2-9A-HJKMNP-Z]{3} [2-9A-HJKMNP-Z]{3}$/);

    // Ada types the short code; Bo opens the address the code on the screen holds (the room's
    // secret and the server in it), as a phone that scanned it does.
    const ada = await phone();
    const bo = await phone();
    await joinByCode(ada, code.replace(" ", "").toLowerCase(), "Ada", 0);
    const scanned = ada.page.url();
    assert.match(scanned, /#room=[0-9a-f]{32}&server=ws%3A%2F%2F127\.0\.0\.1%3A\d+$/);
    await bo.page.goto(scanned);
    await bo.page.waitForSelector('#seats button[data-seat="0"][disabled]');
    await bo.page.fill("#name", "Bo");
    await bo.page.tap('#seats button[data-seat="1"]');
    await until(bo, () => document.getElementById("me").textContent.includes("Bo"));
    // A reload keeps the seat: the token is in the page's storage.
    await ada.page.reload();
    await until(ada, () => document.getElementById("me").textContent.includes("Ada"));
    assert.equal(await ada.page.isVisible("#lobby"), false);

    // On the board, Bo adds a dare of his own: only he sees its text, Ada sees the count.
    await until(bo, () => /turn/.test(document.getElementById("turn").textContent), null, 20000);
    await bo.page.fill("#dare-text", "hop like a frog");
    await bo.page.tap("#dare button");
    await until(ada, () => document.getElementById("dares").textContent.startsWith("Custom dares: 1"));
    assert.match(await text(bo, "#dares"), /Yours: hop like a frog$/);
    assert.ok(!(await ada.page.content()).includes("hop like a frog"));

    // Bo's phone goes offline for 30 s; a dare typed meanwhile is sent once it is back, and it
    // shows the game as it is within a second.
    await bo.context.setOffline(true);
    await bo.page.waitForTimeout(30000);
    await bo.page.fill("#dare-text", "sing a song backwards");
    await bo.page.tap("#dare button");
    await bo.context.setOffline(false);
    const back = Date.now();
    await until(bo, () => !document.getElementById("notice").textContent.startsWith("Offline"),
      null, 15000);
    const reconnected = Date.now() - back;
    await until(bo, () => document.getElementById("dares").textContent.startsWith("Custom dares: 2"),
      null, 15000);
    const shownAfter = Date.now() - back;
    await until(ada, () => document.getElementById("dares").textContent.startsWith("Custom dares: 2"));
    await ada.page.waitForTimeout(1000);
    assert.match(await text(ada, "#dares"), /^Custom dares: 2\./, "the queued dare is added once");
    console.log(`room: the phone back online reconnected after ${reconnected} ms and showed ` +
      `the state ${shownAfter} ms after`);
    assert.ok(shownAfter < 10000, `the phone back online took ${shownAfter} ms`);

    // The game to its end: both phones roll and vote; Ada buys her power-ups once she can and
    // plays Skip on a card of hers.
    let bought = false, skipped = false;
    // Bo holds his vote while Ada's Skip waits for a card of hers, so the card is still there.
    const stopBo = autoplay(bo, undefined, () => !bought || skipped);
    const stopAda = autoplay(ada, async () => {
      if (!bought && await ada.page.isEnabled("#buy")) {
        await ada.page.tap("#buy", { timeout: 1000 });
        await ada.page.waitForSelector("#use-skip:not([hidden])");
        bought = true;
      }
      if (bought && !skipped && await ada.page.isVisible("#card") &&
          (await text(ada, "#turn")).startsWith("Your card")) {
        await ada.page.tap("#use-skip", { timeout: 1000 });
        await ada.page.waitForSelector("#use-skip", { state: "hidden" });
        skipped = true;
      }
    });
    try {
      await until(ada, () => /wins!$/.test(document.getElementById("turn").textContent), null,
        200000);
      await until(bo, () => /wins!$/.test(document.getElementById("turn").textContent));
      assert.equal(await text(ada, "#turn"), await text(bo, "#turn"));
      assert.ok(bought && skipped, `Ada bought (${bought}) and played (${skipped}) her power-up`);
      // Play again on the shared screen keeps both phones on their seats.
      await until(ada, () => document.getElementById("turn").textContent === "Your turn!", null,
        20000);
    } finally {
      await stopAda();
      await stopBo();
    }
    assert.match(await text(bo, "#me"), /Bo · seat 2/);

    assert.equal(await h.ended, 0, h.lines.join("\n") + h.stderr);
    // The browser reports each connection its page tried while it was offline.
    const offlineTries = (m) => /net::ERR_INTERNET_DISCONNECTED/.test(m);
    assert.deepEqual([...ada.problems, ...bo.problems.filter((m) => !offlineTries(m))], []);
    await ada.context.close();
    await bo.context.close();
  });
