// A game in progress on the page outlives a reload and a tab the browser discarded, on a phone;
// the first visit speaks the browser's language, and the page's lang follows the game's.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };

// Two turns, a typed dare, and a card left open on the second.
const play = `tick-ms 1000
tap IntroStart
tap Choice2
tap PlayButton
tap tutorıal-close
roll 3
tap Dice
seconds 4
tap cbutton
tap CustomDaresButton
type ceza2 sing like a pirate
frames 40
roll 4
tap Dice
seconds 4
expect visible cezaP
`;
const goneOn = `expect scene 1
expect field Player1:FollowThePath.waypointIndex 4
expect field Player2:FollowThePath.waypointIndex 5
expect field sıngle2.gp0 2
expect field sıng2dice.whosTurn 1
expect text ceza2 sing like a pirate
expect visible cezalarınpaneli
expect visible cezaP
expect visible cbutton
expect hidden tutorıal
`;

test("a game in progress survives a reload and a discarded tab", async (t) => {
  const context = await browser.newContext(phone);
  let page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?offline=off`);
  await started(page);
  let r = await drive(page, play);
  assert.equal(r.rc, 0, r.lines.join("\n"));
  const card = (await drive(page, "dump cezaP\n")).lines.find((l) => l.startsWith("{"));

  await t.test("a reload", async () => {
    await page.reload();
    await started(page);
    r = await drive(page, "tap IntroStart\nexpect visible GoOnPanel\n" +
      "expect text GoOnPanel-go \"Go on\"\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await page.screenshot({ path: `${process.env.DICEDARE_SHOTS || "/tmp"}/go-on-phone.png` });
    r = await drive(page, "tap GoOnPanel-go\n" + goneOn + "dump cezaP\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.equal(JSON.parse(r.lines.find((l) => l.startsWith("{"))).objects.cezaP.text,
      JSON.parse(card).objects.cezaP.text);
  });

  await t.test("a tab the browser discarded", async () => {
    // A discarded tab comes back as a new page of the same site.
    await page.close();
    page = await context.newPage();
    page.on("pageerror", (e) => problems.push(String(e)));
    await page.goto(`${server.url}?offline=off`);
    await started(page);
    r = await drive(page, "tap IntroStart\ntap GoOnPanel-go\n" + goneOn);
    assert.equal(r.rc, 0, r.lines.join("\n"));
    // Judged and ended, the game is no longer offered.
    r = await drive(page, "tap cbutton\ntap MenuButton\ntap LeavePanel-go\ntap IntroStart\n" +
      "expect hidden GoOnPanel\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
  });
  assert.deepEqual(problems, []);
  await context.close();
});

test("the first visit speaks the browser's language and the page's lang follows", async () => {
  const cases = [
    { locale: "de-DE", stored: "5", lang: "de", play: "Spielen", next: "zh" },
    { locale: "pt-BR", stored: "10", lang: "pt", play: "Jogar", next: "es" },
    { locale: "ko-KR", stored: "absent", lang: "en", play: "Play", next: "tr" },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ locale: c.locale });
    const page = await context.newPage();
    const problems = watch(page);
    await page.goto(`${server.url}?offline=off`);
    await started(page);
    let r = await drive(page, `frames 2\nexpect store dilst ${c.stored}\n` +
      `expect text PlayButton ${c.play}\n`);
    assert.equal(r.rc, 0, `${c.locale}: ${r.lines.join("\n")}`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), c.lang, c.locale);
    // The language button steps to the next language, and the page says it speaks that one.
    r = await drive(page, "tap IntroStart\ntap LanguageButton\nframes 2\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await page.waitForFunction((lang) => document.documentElement.lang === lang, c.next,
      { timeout: 5000 });
    // A stored choice outlives the browser's language.
    await page.reload();
    await started(page);
    await drive(page, "frames 2\n");
    assert.equal(await page.evaluate(() => document.documentElement.lang), c.next, c.locale);
    assert.deepEqual(problems, []);
    await context.close();
  }
});
