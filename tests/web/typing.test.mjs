// Typing into the game's fields through the page's own text input, on a phone and on a desktop,
// and playing through the page's buttons and live region as a screen reader does.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };
const desktop = { viewport: { width: 1280, height: 720 } };

async function expectGame(page, script) {
  const r = await drive(page, script);
  assert.equal(r.rc, 0, r.lines.join("\n"));
}
// What the field NAME holds and is composing, as the game has it.
async function field(page, name) {
  const r = await drive(page, `dump ${name}\n`);
  const o = JSON.parse(r.lines[0]).objects[name];
  return { text: o.input, composing: o.composing || "" };
}
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function open(profile, query, script) {
  const context = await browser.newContext(profile);
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?${query}&seed=1&store=memory&offline=off`);
  await started(page);
  await expectGame(page, script);
  return { context, page, problems, cdp: await context.newCDPSession(page) };
}
// The page's text input over a field, by what the field says while empty.
const over = (placeholder) => `#controls input[aria-label="${placeholder}"]`;

test("a tapped field on a phone opens a real text input that types by the field's rules",
  async () => {
    const { context, page, problems, cdp } = await open(phone, "scene=1",
      "tap tutorıal-close\ntap CustomDaresButton\nexpect visible ceza1\n");
    await page.waitForSelector(over("1 …"));
    await page.tap(over("1 …"));
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return { tag: e.tagName, inputmode: e.getAttribute("inputmode"),
        enterkeyhint: e.getAttribute("enterkeyhint"), lang: e.lang };
    });
    assert.deepEqual(focused, { tag: "INPUT", inputmode: "text", enterkeyhint: "done", lang: "en" });

    // Pinyin: the composition shows in the scene's field and lands whole.
    await cdp.send("Input.imeSetComposition", { text: "ni", selectionStart: 2, selectionEnd: 2 });
    assert.deepEqual(await field(page, "ceza1"), { text: "", composing: "ni" });
    await cdp.send("Input.insertText", { text: "你好" });
    assert.deepEqual(await field(page, "ceza1"), { text: "你好", composing: "" });
    // Japanese kana turned into kanji within one composition.
    await cdp.send("Input.imeSetComposition", { text: "かんじ", selectionStart: 3, selectionEnd: 3 });
    await cdp.send("Input.imeSetComposition", { text: "漢字", selectionStart: 2, selectionEnd: 2 });
    assert.deepEqual(await field(page, "ceza1"), { text: "你好", composing: "漢字" });
    await cdp.send("Input.insertText", { text: "漢字" });
    assert.deepEqual(await field(page, "ceza1"), { text: "你好漢字", composing: "" });

    // 61 characters, pasted whole or typed one by one: the field keeps 60, and the element
    // holds what the field holds.
    const cases = [
      { what: "pasted whole", placeholder: "2 …", name: "ceza2",
        put: () => cdp.send("Input.insertText", { text: "b".repeat(61) }) },
      { what: "typed one by one", placeholder: "3 …", name: "ceza3",
        put: () => page.keyboard.type("c".repeat(61)) },
    ];
    for (const c of cases) {
      await page.tap(over(c.placeholder));
      await c.put();
      const kept = c.name === "ceza2" ? "b".repeat(60) : "c".repeat(60);
      assert.deepEqual(await field(page, c.name), { text: kept, composing: "" }, c.what);
      assert.equal(await page.evaluate(() => document.activeElement.value), kept, c.what);
    }

    // The keyboard's Done leaves the field; so does a tap elsewhere on the board.
    await page.keyboard.press("Enter");
    await frames(page);
    assert.notEqual(await page.evaluate(() => document.activeElement.tagName), "INPUT");
    await page.tap(over("4 …"));
    assert.equal(await page.evaluate(() => document.activeElement.tagName), "INPUT");
    await page.touchscreen.tap(195, 300);
    await frames(page);
    await frames(page);
    assert.notEqual(await page.evaluate(() => document.activeElement.tagName), "INPUT");
    // The page scrolled nothing.
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    assert.deepEqual(problems, []);
    await context.close();
  });

test("the field being typed in stays above the phone's keyboard; the page never scrolls",
  async () => {
    const { context, page, problems } = await open(phone, "scene=1",
      "tap tutorıal-close\ntap CustomDaresButton\nexpect visible ceza5\n");
    await page.waitForSelector(over("5 …"));
    const fieldBottom = () => page.evaluate((sel) =>
      document.querySelector(sel).getBoundingClientRect().bottom, over("5 …"));
    const low = await fieldBottom();
    // The keyboard opens: the browser's visual viewport keeps the top 500 px of the page.
    const keyboard = (height) => page.evaluate((h) => {
      Object.defineProperty(visualViewport, "height", { configurable: true, get: () => h });
      visualViewport.dispatchEvent(new Event("resize"));
    }, height);
    await keyboard(500);
    assert.ok(low > 500, `the field lies at ${low}, above any keyboard already`);
    await page.tap(over("5 …"));
    await frames(page);
    const lifted = await fieldBottom();
    assert.ok(lifted <= 500 && lifted > 400, `the field's bottom is at ${lifted}`);
    const canvasTop = await page.evaluate(() =>
      document.getElementById("canvas").getBoundingClientRect().top);
    assert.equal(Math.round(canvasTop), Math.round(lifted - low));
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    // Done: the keyboard closes and the scene is back in its place.
    await page.keyboard.press("Enter");
    await keyboard(844);
    await frames(page);
    assert.equal(await fieldBottom(), low);
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a player's name typed and composed on a phone; a name too long is refused whole",
  async () => {
    const { context, page, problems, cdp } = await open(phone, "scene=0",
      "tap IntroStart\ntap NamesButton\nexpect visible Name1\n");
    await page.waitForSelector(over("P1"));
    await page.tap(over("P1"));
    await cdp.send("Input.insertText", { text: "Ann" });
    await cdp.send("Input.imeSetComposition", { text: "한", selectionStart: 1, selectionEnd: 1 });
    assert.deepEqual(await field(page, "Name1"), { text: "Ann", composing: "한" });
    await cdp.send("Input.insertText", { text: "한" });
    await cdp.send("Input.insertText", { text: " Katharina" });
    assert.deepEqual(await field(page, "Name1"), { text: "Ann한", composing: "" });
    assert.equal(await page.evaluate(() => document.activeElement.value), "Ann한");
    assert.deepEqual(problems, []);
    await context.close();
  });

test("on a desktop the same text input takes the keyboard, its editing keys included",
  async () => {
    const { context, page, problems } = await open(desktop, "scene=1",
      "tap tutorıal-close\ntap CustomDaresButton\nexpect visible ceza1\n");
    await page.waitForSelector(over("1 …"));
    await page.click(over("1 …"));
    await page.keyboard.type("Sing a song");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.type("x");
    assert.deepEqual(await field(page, "ceza1"), { text: "Sing a sxon", composing: "" });
    // Tab goes on to the next control of the scene, as in the window.
    await page.keyboard.press("Tab");
    await frames(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
    await expectGame(page, "tap choose1\nexpect text kendı Sing a sxon\n");
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a click on the canvas gives the game its keys back from wherever they went", async () => {
  const { context, page, problems } = await open(desktop, "scene=1", "tap tutorıal-close\n");
  await page.evaluate(() => document.activeElement.blur());
  await page.mouse.click(160, 32);  // the title in the top bar: no control
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  await expectGame(page, "roll 4\n");
  await page.keyboard.press("Space");  // rolls the dice
  await frames(page);
  await expectGame(page, "seconds 4\nexpect field Player1:FollowThePath.waypointIndex 5\n");
  assert.deepEqual(problems, []);
  await context.close();
});
