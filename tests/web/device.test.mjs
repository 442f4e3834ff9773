// The game on a phone or tablet: several fingers on the screen at once, the page turned and
// resized in the middle of a game, and installing the game from its web app manifest.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { arrangement, browserOptions, closeSite, difference, drive, openSite, pagePoint,
  sceneFile, serve, site, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const board = sceneFile("board2");

async function expectGame(page, script) {
  const r = await drive(page, script);
  assert.equal(r.rc, 0, r.lines.join("\n"));
}

// Until the game has taken up what the page did: two animation frames, each one frame step.
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Where a control of the board is on the page, in the arrangement the page's shape gives it;
// `dx`, `dy` move from its centre in scene units.
async function spot(page, name, dx = 0, dy = 0) {
  return (await arrangement(page, board)).place(name, dx, dy);
}

// A touch event and its fingers by id, each at a control (its name, or [name, dx, dy]): for a
// start or a move every finger on the screen after it, for an end the fingers that lift (none
// listed: all of them), as Chromium takes them.
async function touch(page, cdp, type, fingers) {
  const touchPoints = [];
  for (const [id, at] of Object.entries(fingers)) {
    const p = await (Array.isArray(at) ? spot(page, ...at) : spot(page, at));
    touchPoints.push({ id: Number(id), x: p.x, y: p.y, radiusX: 8, radiusY: 8, force: 1 });
  }
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  await frames(page);
}

async function tap(page, cdp, name) {
  await touch(page, cdp, "touchStart", { 9: name });
  await touch(page, cdp, "touchEnd", {});
}

// The two-player board with the first card open ("Done ✓ +2" and "Not done" beneath it).
const openCard = "tick-ms 5000\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n";
async function boardWithCard(context) {
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?scene=1&seed=1&store=memory&offline=off`);
  await started(page);
  await expectGame(page, `tap tutorıal-close\n${openCard}`);
  await page.evaluate(() => { document.getElementById("fullscreen").style.display = "none"; });
  return { page, problems, cdp: await context.newCDPSession(page) };
}

test("of several fingers on the screen the first to land acts, once", async (t) => {
  const done = "cbutton", notDone = "hbutton";
  const cardStays = "expect visible cezaP\nexpect field sıngle2.gp0 0\n";
  // Steps: `expect` commands for the game, or a touch event and its fingers (see `touch`).
  // `same: true` at the end: the card is open, and the board looks as before the first touch.
  const cases = [
    { name: "two fingers land on both card buttons in the same instant", steps: [
      ["touchStart", { 1: done, 2: notDone }],
      ["touchEnd", {}],
      "expect hidden cezaP\nexpect visible Dice\nexpect field sıngle2.gp0 2\n"] },
    { name: "a second finger taps while the first holds a button", steps: [
      ["touchStart", { 1: notDone }],
      ["touchStart", { 1: notDone, 2: done }],
      ["touchEnd", { 2: done }],
      cardStays,
      ["touchEnd", {}],
      "expect hidden cezaP\nexpect field sıngle2.gp0 0\n"] },
    { name: "a finger slides off its button before it lifts", same: true, steps: [
      ["touchStart", { 1: done }],
      ["touchMove", { 1: [done, 0, 50] }],
      ["touchMove", { 1: [done, 0, 100] }],
      ["touchEnd", {}],
      cardStays] },
    { name: "the browser cancels a touch that is on a button", same: true, steps: [
      ["touchStart", { 1: done }],
      ["touchCancel", {}],
      cardStays] },
    { name: "a pinch that starts on a button", same: true, steps: [
      ["touchStart", { 1: done }],
      ["touchStart", { 1: done, 2: [done, 140, 40] }],
      ...[1, 2, 3, 4].map((k) => ["touchMove", { 1: [done, -30 * k, -20 * k],
        2: [done, 140 + 30 * k, 40 + 20 * k] }]),
      ["touchEnd", { 1: [done, -120, -80] }],
      ["touchEnd", {}],
      cardStays] },
  ];
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 },
    hasTouch: true });
  try {
    for (const c of cases) {
      await t.test(c.name, async () => {
        const { page, problems, cdp } = await boardWithCard(context);
        // The card and its buttons once they have come to rest (the card rises into place as
        // it opens; the marks of the new turn beside it glow a while longer).
        const a = await pagePoint(page, 298, 177);
        const b = await pagePoint(page, 878, 545);
        const clip = { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
        const still = async () => {
          let last = null, since = 0;
          for (const until = Date.now() + 5000; Date.now() < until;) {
            const shot = await page.screenshot({ clip });
            if (!last || !shot.equals(last)) {
              last = shot;
              since = Date.now();
            } else if (Date.now() - since >= 400) {
              return shot;
            }
            await page.waitForTimeout(50);
          }
          assert.fail("the card does not come to rest");
        };
        const before = c.same ? await still() : null;
        for (const step of c.steps) {
          if (typeof step === "string") await expectGame(page, step);
          else await touch(page, cdp, ...step);
        }
        if (c.same) {
          // No pressed look is left behind, the page has not zoomed, and the next tap acts.
          const d = await difference(page, before, await still(), 8);
          assert.ok(d.share < 0.001, JSON.stringify(d));
          assert.equal(await page.evaluate(() => visualViewport.scale), 1);
          await tap(page, cdp, done);
          await expectGame(page, "expect hidden cezaP\nexpect field sıngle2.gp0 2\n");
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  } finally {
    await context.close();
  }
});

// The box of the page's picture that is not letterbox bar, in CSS pixels.
async function pictureBox(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    await new Promise((resolve, reject) => {
      img.onload = resolve;
      img.onerror = reject;
      img.src = "data:image/png;base64," + data;
    });
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const bar = [10, 8, 16];
    let x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (let y = 0; y < img.height; ++y) {
      for (let x = 0; x < img.width; ++x) {
        const i = (y * img.width + x) * 4;
        if (bar.some((v, k) => Math.abs(px[i + k] - v) > 12)) {
          x0 = Math.min(x0, x);
          x1 = Math.max(x1, x);
          y0 = Math.min(y0, y);
          y1 = Math.max(y1, y);
        }
      }
    }
    const k = innerWidth / img.width;
    return { x: x0 * k, y: y0 * k, w: (x1 + 1 - x0) * k, h: (y1 + 1 - y0) * k };
  }, png.toString("base64"));
}

test("turned and resized mid-game, the board fills the page in its shape and taps still land",
  async (t) => {
    const orientation = (w, h) => (w > h ? { type: "landscapePrimary", angle: 90 }
      : { type: "portraitPrimary", angle: 0 });
    const cases = [
      { name: "a phone turned upright and back", scale: 3,
        sizes: [[844, 390], [390, 844], [844, 390]],
        turn: (page, cdp, [width, height]) => cdp.send("Emulation.setDeviceMetricsOverride",
          { width, height, deviceScaleFactor: 3, mobile: true,
            screenOrientation: orientation(width, height) }) },
      { name: "a window made tall, then wide", scale: 1,
        sizes: [[1280, 720], [900, 1000], [1600, 600]],
        turn: (page, cdp, [width, height]) => page.setViewportSize({ width, height }) },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const [w0, h0] = c.sizes[0];
        const context = await browser.newContext({ viewport: { width: w0, height: h0 },
          deviceScaleFactor: c.scale, isMobile: c.scale > 1, hasTouch: true });
        try {
          const { page, problems, cdp } = await boardWithCard(context);
          // The picture is the scene letterboxed into the whole page: the portrait canvas
          // when the page is taller than wide, the phone's grown to the page's shape on a
          // phone held upright.
          const follows = async ([w, h]) => {
            const [sw, sh] = (await arrangement(page, board)).size;
            const scale = Math.min(w / sw, h / sh);
            const want = { x: (w - sw * scale) / 2, y: (h - sh * scale) / 2, w: sw * scale,
              h: sh * scale };
            let box;
            for (const until = Date.now() + 5000; Date.now() < until;) {
              const shot = await cdp.send("Page.captureScreenshot", { format: "png" });
              const png = Buffer.from(shot.data, "base64");
              box = await pictureBox(page, png);
              if (["x", "y", "w", "h"].every((k) => Math.abs(box[k] - want[k]) <= 2)) {
                if (process.env.DICEDARE_KEEP_SHOTS) {
                  fs.writeFileSync(path.join(process.env.DICEDARE_KEEP_SHOTS,
                    `${c.name.replace(/\W+/g, "-")}-${w}x${h}.png`), png);
                }
                return;
              }
              await page.waitForTimeout(100);
            }
            assert.fail(`at ${w}x${h} what is not letterbox bar is ${JSON.stringify(box)}, ` +
              `not ${JSON.stringify(want)}`);
          };
          await c.turn(page, cdp, c.sizes[1]);
          await follows(c.sizes[1]);
          await expectGame(page, "expect visible cezaP\n");
          await tap(page, cdp, "hbutton");  // "Not done"
          await expectGame(page, `expect hidden cezaP\nexpect field sıngle2.gp0 0\n${openCard}`);
          await c.turn(page, cdp, c.sizes[2]);
          await follows(c.sizes[2]);
          await tap(page, cdp, "cbutton");  // "Done ✓ +2", for the second player's card
          await expectGame(page, "expect hidden cezaP\nexpect field sıngle2.gp2 2\n");
          assert.deepEqual(problems, []);
        } finally {
          await context.close();
        }
      });
    }
  });

test("the game installs from its manifest, and its start page opens offline", async () => {
  const own = await serve(site);  // stopped half-way
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-install-"));
  // An installed app is a profile's, not an incognito window's.
  const context = await chromium.launchPersistentContext(profile, browserOptions);
  try {
    const page = context.pages()[0] || await context.newPage();
    const problems = watch(page);
    await page.goto(own.url);
    await started(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
      { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.dicedare.offline), true);
    const cdp = await context.newCDPSession(page);
    const { url, errors, manifest } = await cdp.send("Page.getAppManifest", {});
    assert.equal(url, `${own.url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    assert.deepEqual(await cdp.send("Page.getInstallabilityErrors"), { installabilityErrors: [] });
    assert.equal(manifest.name, "Dice & Dare");
    assert.equal(manifest.startUrl, own.url);
    assert.ok(manifest.startUrl.startsWith(manifest.scope), JSON.stringify(manifest));
    // Icons at 192 and 512 pixels, and one a launcher may cut to its own shape; each is the
    // size it says, a PNG, and kept for offline use.
    const listed = (await page.evaluate((u) => fetch(u).then((r) => r.json()), url)).icons;
    const icons = listed.map((i) => `${i.sizes} ${i.purpose}`);
    for (const want of ["192x192 any", "512x512 any", "512x512 maskable"])
      assert.ok(icons.includes(want), JSON.stringify(listed));
    assert.equal(manifest.icons.length, listed.length);
    for (const icon of manifest.icons) {
      const served = await page.evaluate(async (src) => {
        const r = await fetch(src);
        const bytes = new DataView(await r.arrayBuffer());
        return { type: r.headers.get("content-type"), w: bytes.getUint32(16),
          h: bytes.getUint32(20), kept: (await caches.match(src)) !== undefined };
      }, icon.url);
      assert.deepEqual(served, { type: icon.type, w: Number(icon.sizes.split("x")[0]),
        h: Number(icon.sizes.split("x")[1]), kept: true }, icon.url);
    }

    own.stop();
    await context.setOffline(true);
    await page.goto(manifest.startUrl);
    await started(page);
    await expectGame(page, "expect scene 0\ntap IntroStart\nexpect hidden IntroStart\n");
    const offline = await cdp.send("Page.getAppManifest", {});
    assert.deepEqual([offline.errors, offline.manifest?.startUrl], [[], manifest.startUrl]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    own.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
