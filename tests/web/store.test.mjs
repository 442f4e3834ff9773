// The page's store when the browser refuses or stalls its writes, and with the game open in two
// tabs of one profile.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const notice = (page) => page.evaluate(() => {
  const bar = document.getElementById("notice");
  return bar.style.display === "none" ? "" : bar.textContent;
});
const saving = async (page) => {
  const r = await drive(page, "dump\n");
  return JSON.parse(r.lines.find((l) => l.startsWith("{"))).saving;
};

// The browser takes a quota it is given a moment later.
const settledQuota = async (cdp, origin, quota) => {
  for (;;) {
    const q = await cdp.send("Storage.getUsageAndQuota", { origin });
    if (quota === null ? !q.overrideActive : q.overrideActive && q.quota === quota) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
};

// Into the two-player board from the menu (a life is spent and stored), then one whole turn:
// a roll, the walk, the card and its Done.
const wholeTurn = `tap IntroStart
tap Choice2
tap PlayButton
expect scene 1
expect store canst 4
call sıngle2.tutkapa
roll 3
tap Dice
seconds 3
expect visible cbutton
tap cbutton
expect field sıngle2.gp0 2
expect visible Dice
`;

test("a write the browser refuses leaves the game playing, says so, and is tried again",
  async (t) => {
    for (const quota of [1, 30 * 1024]) {
      await t.test(`a quota of ${quota} bytes`, async () => {
        const context = await browser.newContext();
        const page = await context.newPage();
        const problems = watch(page);
        await page.route("**/favicon.ico", (route) => route.fulfill({ status: 204 }));
        // A first visit whose origin the browser gives that little room: the page opens its
        // database, and the store file's first write is refused.
        await page.goto(`${server.url}icon.png`);
        const cdp = await context.newCDPSession(page);
        const origin = new URL(server.url).origin;
        await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: quota });
        await settledQuota(cdp, origin, quota);
        await page.goto(`${server.url}?seed=1&offline=off`);
        await started(page);
        const r = await drive(page, wholeTurn);
        assert.equal(r.rc, 0, r.lines.join("\n"));
        assert.ok(await page.evaluate(() => window.Module.storeWriteFailures > 0),
          "the browser refused the write");
        assert.equal(await saving(page), false);
        assert.equal(await notice(page), "Progress is not being saved in this browser: the game plays on.");
        // Frames still come while the writes are refused.
        const frames = await page.evaluate(() => window.Module.frameCosts.length);
        await drive(page, "tap PointsButton\n");
        await page.waitForFunction((n) => window.Module.frameCosts.length > n, frames);

        // Room again: the write is tried again by itself, and the spent life is kept.
        await cdp.send("Storage.overrideQuotaForOrigin", { origin });
        await settledQuota(cdp, origin, null);
        await page.waitForFunction(() => !window.Module.storePending() &&
          document.getElementById("notice").textContent === "Progress is being saved again.",
        null, { timeout: 20000 });
        assert.equal(await saving(page), true);
        await page.reload();
        await started(page);
        const back = await drive(page, "expect store canst 4\n");
        assert.equal(back.rc, 0, back.lines.join("\n"));
        assert.deepEqual(problems, []);
        await context.close();
      });
    }
  });

test("an aborted or stalled IndexedDB write never holds the frames back", async (t) => {
  const cases = [
    { name: "aborted", hook: "abort" },
    { name: "never committed", hook: "stall" },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const problems = watch(page);
      await page.goto(`${server.url}?seed=1&offline=off`);
      await started(page);
      await page.evaluate(() => window.Module.storeSettled());
      // From now on every read-write transaction of the page is aborted as it starts, or its
      // commit never comes.
      await page.evaluate((hook) => {
        const own = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (names, mode, ...rest) {
          const tx = own.call(this, names, mode, ...rest);
          if (mode !== "readwrite" || !window.refuseWrites) return tx;
          if (hook === "abort") {
            queueMicrotask(() => tx.abort());
            return tx;
          }
          Object.defineProperty(tx, "oncomplete", { set() {}, get() { return null; } });
          return tx;
        };
        window.refuseWrites = true;
      }, c.hook);
      const writesBefore = await page.evaluate(() => window.Module.storeWrites);
      const started_ = Date.now();
      const r = await drive(page, wholeTurn);
      assert.equal(r.rc, 0, r.lines.join("\n"));
      assert.ok(Date.now() - started_ < 20000);
      // The longest frame of the turn did not wait for the write.
      const worst = await page.evaluate(() => Math.max(...window.Module.frameCosts));
      assert.ok(worst < 1000, `a frame took ${worst} ms`);
      await page.waitForFunction(() => window.Module.storeWriteFailures > 0, null,
        { timeout: 15000 });
      assert.equal(await saving(page), false);
      await page.evaluate(() => { window.refuseWrites = false; });
      await page.waitForFunction((n) => window.Module.storeWrites > n &&
        !window.Module.storePending() &&
        document.getElementById("notice").textContent === "Progress is being saved again.",
      writesBefore, { timeout: 40000 });
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test("two tabs of the game: the second offers Play here, and the first then stops writing",
  async () => {
    const context = await browser.newContext();
    const first = await context.newPage();
    const problems = watch(first);
    await first.goto(`${server.url}?seed=1&offline=off`);
    await started(first);
    let r = await drive(first, "tap IntroStart\ntap Choice2\ntap PlayButton\nexpect store canst 4\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));

    // The second finds the store taken: it says so and waits, its game not started.
    const second = await context.newPage();
    problems.push(...watch(second));
    await second.goto(`${server.url}?seed=1&offline=off`);
    const button = second.locator("#panel-button");
    await button.waitFor();
    assert.equal(await button.textContent(), "Play here");
    assert.match(await second.locator("#panel-text").textContent(), /already open in another tab/);
    assert.equal(await second.evaluate(() => !!window.Module.calledRun), false);

    // Play here: the second reads what the first stored and plays on from there.
    await button.click();
    await started(second);
    r = await drive(second, "expect store canst 4\ntap IntroStart\ntap Choice2\ntap PlayButton\n" +
      "expect store canst 3\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await first.waitForFunction(() => /now open in another tab/.test(
      document.getElementById("notice").textContent));
    assert.equal(await saving(first), false);

    // The first spends a life of its older copy: nothing of it reaches the store.
    const writes = await first.evaluate(() => window.Module.storeWrites);
    const again = "call sıngle2.gecıs\nframes 2\ntap IntroStart\ntap Choice2\ntap PlayButton\n" +
      "expect scene 1\n";
    r = await drive(first, `${again}${again}expect store canst 2\n`);
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.equal(await first.evaluate(() => window.Module.storeWrites), writes);
    await first.close();
    await second.close();
    const third = await context.newPage();
    await third.goto(`${server.url}?seed=1&offline=off`);
    await started(third);
    r = await drive(third, "expect store canst 3\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.deepEqual(problems, []);
    await context.close();
  });
