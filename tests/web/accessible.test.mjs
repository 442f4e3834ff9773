// A whole game played as a screen reader plays it: every control reached through Chromium's
// accessibility tree as a button with its name, pressed as the reader presses it, and the
// turn, the card, the points and the win heard through the live region.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The buttons of the accessibility tree by name, and what the live region has said.
async function heard(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const buttons = new Map();
  const said = [];
  const inLog = (n) => {
    for (let up = byId.get(n.parentId); up; up = byId.get(up.parentId))
      if (up.role?.value === "log") return true;
    return false;
  };
  for (const n of nodes) {
    if (n.ignored) continue;
    if (n.role?.value === "button") buttons.set(n.name?.value ?? "", n.backendDOMNodeId);
    if (n.role?.value === "StaticText" && inLog(n)) said.push(n.name.value);
  }
  return { buttons, said };
}

// Presses a button as a screen reader's default action does: a click on the element itself.
async function press(page, cdp, name) {
  const { buttons } = await heard(cdp);
  assert.ok(buttons.has(name), `no button "${name}" among ${[...buttons.keys()].join(" | ")}`);
  const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: buttons.get(name) });
  await cdp.send("Runtime.callFunctionOn", { objectId: object.objectId,
    functionDeclaration: "function () { this.click(); }" });
  await frames(page);
}

test("a screen reader plays a whole game through the page's buttons and live region",
  async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const problems = watch(page);
    await page.goto(`${server.url}?seed=1&store=memory&offline=off`);
    await started(page);
    const cdp = await context.newCDPSession(page);
    await drive(page, "tick-ms 5000\n");
    await press(page, cdp, "Tap to start");
    // Every control of the menu is a button with a name; the signs are named in words.
    const menu = await heard(cdp);
    for (const name of ["Play", "Next language", "All languages", "Sound on or off"])
      assert.ok(menu.buttons.has(name), `the menu lacks "${name}"`);
    assert.ok(!menu.buttons.has("Quit"), "a browser closes its tabs: the page offers no Quit");
    assert.ok(![...menu.buttons.keys()].some((n) => n === "" || n === "×"));

    const headToHead = [...menu.buttons.keys()].find((n) => n.includes("Head to head"));
    await press(page, cdp, headToHead);
    await press(page, cdp, "Play");
    await page.waitForFunction(() => document.querySelector("#said").textContent
      .includes("roll the dice"));
    await press(page, cdp, "Let's play!");

    let won = false;
    for (let turn = 0; turn < 40 && !won; ++turn) {
      const r = await drive(page, "roll 6\n");
      assert.equal(r.rc, 0);
      await press(page, cdp, "Roll the dice");
      const walked = await drive(page, "seconds 5\ndump cezaP CardHeader\n");
      await frames(page);
      const now = await heard(cdp);
      won = now.buttons.has("Play again");
      if (won) break;
      // The card is heard after its kind.
      const { cezaP, CardHeader } = JSON.parse(walked.lines[0]).objects;
      const spoken = (t) => t.replace(/\s+/g, " ").trim();
      assert.ok(now.said.includes(spoken(`${CardHeader.text}: ${cezaP.text}`)),
        `roll ${turn + 1}: ${now.said.join(" | ")}`);
      await press(page, cdp, now.buttons.has("Done ✓ +2") ? "Done ✓ +2" : "Not done");
      // The points a done dare earns are heard with whose they are.
      if (turn === 0) assert.ok((await heard(cdp)).said.includes("P1: 2"));
    }
    assert.ok(won, "no winner after 40 rolls");
    const end = await heard(cdp);
    assert.ok(end.said.some((line) => /^Player \d wins!$/.test(line)), end.said.join(" | "));
    const log = await page.evaluate(() => [...document.querySelectorAll("#said p")]
      .map((p) => p.lang));
    assert.ok(log.every((lang) => lang === "en"));
    assert.deepEqual(problems, []);
    await context.close();
  });

test("the page's buttons and live region speak the chosen language", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?scene=1&seed=1&store=memory&offline=off`);
  await started(page);
  const cdp = await context.newCDPSession(page);
  await press(page, cdp, "Let's play!");
  await press(page, cdp, "Next language");  // English to Turkish
  await frames(page);
  const { buttons } = await heard(cdp);
  assert.ok(buttons.has("Zar at"), [...buttons.keys()].join(" | "));
  await drive(page, "roll 2\ntick-ms 5000\n");
  await press(page, cdp, "Zar at");
  await drive(page, "seconds 4\nexpect visible cezaP\n");
  await frames(page);
  const said = await page.evaluate(() => [...document.querySelectorAll("#said p")]
    .map((p) => ({ lang: p.lang, text: p.textContent })));
  const card = await drive(page, "dump cezaP\n");
  const text = JSON.parse(card.lines[0]).objects.cezaP.text;
  assert.ok(said.some((s) => s.lang === "tr" && s.text.endsWith(text)), JSON.stringify(said));
  assert.deepEqual(problems, []);
  await context.close();
});

test("an ad on show hides the scene's buttons; it is heard and closed like a tap closes it",
  async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    const problems = watch(page);
    await page.goto(`${server.url}?seed=1&store=memory&offline=off`);
    await started(page);
    const cdp = await context.newCDPSession(page);
    const r = await drive(page, "tap IntroStart\ntap LivesChip\nseconds 2\n" +
      "tap RewardLifeButton\nexpect ad rewarded\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await frames(page);
    let now = await heard(cdp);
    assert.ok(!now.buttons.has("Play") && !now.buttons.has("Watch an ad: +1 life"),
      [...now.buttons.keys()].join(" | "));
    assert.ok(now.said.includes("Advertisement. Rewarded video"), now.said.join(" | "));
    await drive(page, "ads watch\n");
    await frames(page);
    now = await heard(cdp);
    assert.ok(now.said.includes("Reward earned!"), now.said.join(" | "));
    await press(page, cdp, "Close");
    const closed = await drive(page, "expect ad none\nexpect text LivesCount 6\n");
    assert.equal(closed.rc, 0, closed.lines.join("\n"));
    assert.deepEqual(problems, []);
    await context.close();
  });
