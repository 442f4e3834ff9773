// What the page takes from its address: a value the game would refuse is said on the page and
// left out, a script comes from the site only (after redirects too), and messages show the
// control characters of what they quote escaped.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { closeSite, drive, openSite, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const controls = /[\u0000-\u001f\u007f-\u009f\u202a-\u202e\u2066-\u2069]/;

// The page's own console lines (the game's are collected apart, in window.dicedare.output).
function consoleLines(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  return lines;
}

test("a bad address value is said on the page and the game starts on its defaults", async (t) => {
  const cases = [
    { query: "seed=abc", says: "seed=abc (a whole number)" },
    { query: "seed=-1", says: "seed=-1 (a whole number)" },
    { query: "seed=18446744073709551616", says: "seed=18446744073709551616" },
    { query: "scene=9", says: "scene=9 (0 to 3," },
    { query: "ads=maybe&seed=--help", says: "seed=--help (a whole number), ads=maybe (on or off)" },
    { query: "scene=%1B%5B2J%E2%80%AEx", says: "scene=\\x1b[2J\\u202ex (0 to 3," },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const problems = watch(page);
      const said = consoleLines(page);
      await page.goto(`${server.url}?${c.query}&store=memory&offline=off`);
      await started(page);
      const r = await drive(page, "expect scene 0\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
      const notice = page.locator("#notice");
      assert.ok(await notice.isVisible());
      const text = await notice.textContent();
      assert.ok(text.includes(c.says), text);
      assert.match(text, /The game starts with its defaults\.$/);
      assert.doesNotMatch(text, controls);
      assert.ok(said.some((l) => l.includes(c.says)), said.join("\n"));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  await t.test("the notice speaks the browser's language", async () => {
    const context = await browser.newContext({ locale: "fr-FR" });
    const page = await context.newPage();
    await page.goto(`${server.url}?seed=abc&store=memory&offline=off`);
    await started(page);
    assert.equal(await page.locator("#notice").textContent(),
      "Non repris de l'adresse\u202f: seed=abc (a whole number). " +
      "Le jeu démarre avec ses réglages par défaut.");
    await context.close();
  });

  await t.test("good values are taken, with no notice", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}?scene=board2&seed=18446744073709551615&ads=off&store=memory&offline=off`);
    await started(page);
    const r = await drive(page, "expect scene 1\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.equal(await page.locator("#notice").isVisible(), false);
    await context.close();
  });
});

test("what the driver quotes of a script comes out with its controls escaped", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const said = consoleLines(page);
  await page.goto(`${server.url}?store=memory&offline=off`);
  await started(page);
  const r = await drive(page, "tap a\u001b[2Jb\u202e\njump\u0007\n");
  assert.equal(r.rc, 2);
  assert.deepEqual(r.lines, ['line 2: unknown command "jump\\x07"']);
  const r2 = await drive(page, "tap a\u001b[2Jb\u202e\n");
  assert.equal(r2.rc, 0);
  assert.equal(r2.lines[0], "line 1: tap a\\x1b[2Jb\\u202e hit nothing (no visible object of that name)");
  assert.ok(said.every((l) => !controls.test(l)), said.join("\n"));
  await context.close();
});

test("a script comes from this site only, also where a redirect would lead", async (t) => {
  // Another origin (another port) that lets any page read the script it serves.
  const elsewhere = http.createServer((request, response) => {
    response.writeHead(200, { "content-type": "text/plain", "access-control-allow-origin": "*" });
    response.end("expect scene 0\n");
  });
  await new Promise((resolve) => elsewhere.listen(0, "127.0.0.1", resolve));
  const other = `http://127.0.0.1:${elsewhere.address().port}/`;
  t.after(() => elsewhere.close());
  const cases = [
    { name: "redirected off the site", to: `${other}script.txt`,
      says: /^dicedare: cannot read the script .*hop\.txt \(a script comes from this site only/ },
    // A file of the site that is no script: the game reads it, and refuses it by its line.
    { name: "redirected within the site", to: `${server.url}manifest.webmanifest`,
      says: /^dicedare: \/script\.txt: line 1: unknown command/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const said = consoleLines(page);
      await page.route("**/hop.txt",
        (route) => route.fulfill({ status: 302, headers: { location: c.to } }));
      await page.goto(`${server.url}?script=hop.txt&store=memory&offline=off`);
      await page.waitForFunction(() => window.Module && window.Module.calledRun, null,
        { timeout: 60000 });
      await page.waitForTimeout(300);
      assert.ok(said.some((l) => c.says.test(l)), said.join("\n"));
      const output = await page.evaluate(() => window.dicedare.output.slice());
      assert.ok(!output.some((l) => /^script finished/.test(l)), output.join("\n"));
      await context.close();
    });
  }
});
