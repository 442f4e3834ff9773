// The page's frames: each redraws only what changed over the picture the canvas keeps, and a
// page left alone asks the browser for no animation frame at all.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, difference, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

async function expectGame(page, script) {
  const r = await drive(page, script);
  assert.equal(r.rc, 0, r.lines.join("\n"));
}

test("a walk drawn area by area leaves the picture a whole frame draws, resized or not", async (t) => {
  // In a desktop window, and on a phone whose canvas has twice its CSS pixels each way.
  const profiles = [
    { name: "desktop window", options: { viewport: { width: 1280, height: 720 } } },
    { name: "phone at ratio 2", options: { viewport: { width: 390, height: 844 },
      deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  ];
  for (const p of profiles) await t.test(p.name, () => walkAreaByArea(p.options));
});

async function walkAreaByArea(options) {
  const { width, height } = options.viewport;
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?seed=1&store=memory&offline=off&scene=2`);
  await started(page);
  await page.waitForFunction(() => window.Module.firstFrameAt);
  await expectGame(page, "tap tutorıal-close\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n");
  await page.waitForTimeout(1500);
  // The card closes and the token walks to the next one, which enters over the board; the
  // turn marker has stopped bobbing by the second shot.
  await expectGame(page, "tap cbutton\nroll 6\ntap Dice\n");
  await page.waitForTimeout(6000);
  const canvas = page.locator("#canvas");
  const drawnByAreas = await canvas.screenshot();
  // A new size (one pixel wider: the scene keeps its place) draws the whole frame afresh; back
  // at the first size it must look the same.
  await page.setViewportSize({ width: width + 1, height });
  await page.waitForTimeout(500);
  await page.setViewportSize({ width, height });
  await page.waitForTimeout(1000);
  const whole = await canvas.screenshot();
  const d = await difference(page, drawnByAreas, whole, 8);
  assert.ok(d.share < 0.0005, `${(100 * d.share).toFixed(3)} % of the pixels differ ${d.size || ""}`);
  assert.deepEqual(problems, []);
  await context.close();
}

test("a page left alone requests no animation frame until something is due or happens",
  async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    await context.addInitScript(() => {
      const real = window.requestAnimationFrame.bind(window);
      window.framesAsked = 0;
      window.requestAnimationFrame = (f) => { ++window.framesAsked; return real(f); };
    });
    const page = await context.newPage();
    const problems = watch(page);
    await page.goto(`${server.url}?seed=1&store=memory&offline=off&scene=2`);
    await started(page);
    await page.waitForFunction(() => window.Module.firstFrameAt);
    // The board with its how-to-play panel open: nothing moves and nothing is due.
    await page.waitForTimeout(4000);
    const asked = await page.evaluate(() => window.framesAsked);
    await page.waitForTimeout(2000);
    assert.equal(await page.evaluate(() => window.framesAsked), asked);
    // A script from the page wakes it: what it changed is drawn.
    await expectGame(page, "tap tutorıal-close\n");
    await page.waitForFunction((n) => window.framesAsked > n, asked);
    assert.deepEqual(problems, []);
    await context.close();
  });
