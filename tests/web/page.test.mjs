// What the page around the game does by itself: no Quit in a tab, a load that shows how far it
// is and offers a retry when it fails or stalls, the screen kept awake on a board, and the
// install and share buttons of the menu.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

test("the page's menu offers no Quit, in either arrangement", async (t) => {
  for (const size of [{ width: 1280, height: 720 }, { width: 390, height: 844 }]) {
    await t.test(`${size.width}x${size.height}`, async () => {
      const context = await browser.newContext({ viewport: size });
      const page = await context.newPage();
      const problems = watch(page);
      await page.goto(`${server.url}?store=memory&offline=off`);
      await started(page);
      const r = await drive(page, "tap IntroStart\nexpect hidden QuitButton\nexpect visible PlayButton\n" +
        "load board2\nexpect scene 1\ncall sıngle2.gecıs\nframes 2\nexpect hidden QuitButton\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test("the load shows its bytes, and a failed or stalled download offers a retry", async (t) => {
  const cases = [
    { name: "the code fails", file: "game.wasm", how: (route) => route.abort("failed") },
    { name: "the data fails", file: "game.data", how: (route) => route.abort("failed") },
    { name: "the data answers 500", file: "game.data",
      how: (route) => route.fulfill({ status: 500, body: "" }) },
    { name: "the data stalls", file: "game.data", how: () => {} },  // never answered
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      // The wait before a download counts as stalled, shortened for the test.
      await page.addInitScript(() => { window.dicedareStalledMs = 1500; });
      let held = true;
      await page.route(`**/${c.file}`, (route) => (held ? c.how(route) : route.continue()));
      await page.goto(`${server.url}?store=memory&offline=off`);
      const button = page.locator("#panel-button");
      await button.waitFor({ timeout: 30000 });
      assert.equal(await button.textContent(), "Try again");
      assert.match(await page.locator("#panel-text").textContent(), /could not be downloaded/);
      assert.equal(await page.evaluate(() => !!window.Module.calledRun), false);
      // Retry with the network back: the game starts.
      held = false;
      await button.click();
      await started(page);
      const r = await drive(page, "expect visible IntroStart\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
      await context.close();
    });
  }
  await t.test("a slow load counts its bytes of the total", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    // The data comes only once the page has shown its progress line.
    let release;
    const holding = new Promise((resolve) => { release = resolve; });
    await page.route("**/game.data", async (route) => {
      await holding;
      await route.continue();
    });
    await page.goto(`${server.url}?store=memory&offline=off`);
    await page.waitForFunction(() => !document.getElementById("loading").hidden &&
      /^Loading: [0-9.]+ of [0-9.]+ MB$/.test(document.getElementById("progress").textContent));
    release();
    await started(page);
    assert.equal(await page.locator("#loading").isHidden(), true);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

test("the screen stays awake on a board and may sleep in the menu or when hidden", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?store=memory&offline=off`);
  await started(page);
  const awake = () => page.evaluate(() => window.dicedare.awake());
  assert.equal(await awake(), false);
  let r = await drive(page, "tap IntroStart\ntap Choice2\ntap PlayButton\nexpect scene 1\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.waitForFunction(() => window.dicedare.awake());
  // Hidden, the lock goes; shown again on the board, it comes back.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: false });
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  assert.equal(await awake(), false);
  await page.evaluate(() => {
    delete document.hidden;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForFunction(() => window.dicedare.awake());
  r = await drive(page, "call sıngle2.gecıs\nframes 2\nexpect scene 0\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.waitForFunction(() => !window.dicedare.awake());
  assert.deepEqual(problems, []);
  await context.close();
});

test("the menu offers sharing the site's address, and installing where the browser offers it",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    await page.addInitScript(() => {
      window.shared = [];
      navigator.share = (data) => {
        window.shared.push(data);
        return Promise.resolve();
      };
    });
    await page.goto(`${server.url}?store=memory&offline=off&seed=7`);
    await started(page);
    await drive(page, "tap IntroStart\n");
    const share = page.locator("#share");
    await share.waitFor();
    assert.equal(await share.textContent(), "Share");
    await share.click();
    assert.deepEqual(await page.evaluate(() => window.shared),
      [{ title: "Dice & Dare", url: server.url }]);
    // The browser offers installing: the button shows, and prompts once.
    await page.evaluate(() => {
      const offer = new Event("beforeinstallprompt", { cancelable: true });
      offer.prompt = () => {
        window.prompted = (window.prompted || 0) + 1;
        return Promise.resolve();
      };
      dispatchEvent(offer);
    });
    const install = page.locator("#install");
    await install.waitFor();
    assert.equal(await install.textContent(), "Install");
    await install.click();
    assert.equal(await page.evaluate(() => window.prompted), 1);
    assert.equal(await install.isHidden(), true);
    // On a board neither shows.
    const r = await drive(page, "tap Choice2\ntap PlayButton\nexpect scene 1\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.equal(await share.isHidden(), true);
    assert.deepEqual(problems, []);
    await context.close();
  });

test("the offline copy keeps the faces the game's texts need, and a typed script's once used",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    await page.goto(`${server.url}?store=memory`);
    await started(page);
    assert.equal(await page.evaluate(() => window.dicedare.offline), true);
    const kept = () => page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys())
        for (const r of await (await caches.open(key)).keys()) names.push(new URL(r.url).pathname);
      return names.filter((n) => n.startsWith("/fonts/")).sort();
    });
    assert.deepEqual(await kept(), ["/fonts/NotoSansCJKTC-Texts-Bold.otf",
      "/fonts/NotoSansCJKTC-Texts-Regular.otf"]);
    // Arabic typed into a dare: its face is fetched, and kept from then on.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const r = await drive(page, "tap IntroStart\nload board2\ncall sıngle2.tutkapa\n" +
      "call sıngle2.nbrac\ncall sıngle2.hediye1\nexpect visible cezalarınpaneli\n" +
      "type ceza1 مرحبا\nframes 5\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await page.waitForFunction(() => window.Module.fontRequests &&
      window.Module.fontRequests["NotoSansArabic-Regular.ttf"] === "here", null, { timeout: 60000 });
    for (const until = Date.now() + 10000; !(await kept()).includes("/fonts/NotoSansArabic-Regular.ttf");) {
      assert.ok(Date.now() < until, (await kept()).join(", "));
      await page.waitForTimeout(100);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a fault once the game runs shows Reload, never a dead page", async (t) => {
  const cases = [
    { name: "an uncaught error", fault: () => setTimeout(() => { throw new Error("a fault"); }) },
    { name: "the program aborts", fault: () => window.Module.onAbort("a fault") },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(`${server.url}?store=memory&offline=off`);
      await started(page);
      await page.evaluate(c.fault);
      const button = page.locator("#panel-button");
      await button.waitFor();
      assert.equal(await button.textContent(), "Reload");
      assert.match(await page.locator("#panel-text").textContent(), /Something went wrong/);
      await button.click();
      await started(page);
      assert.equal(await page.locator("#panel").isHidden(), true);
      await context.close();
    });
  }
});
