// The web build in headless Chromium (Debian's), driven by playwright-core: the site is served
// by Python's http.server on 127.0.0.1 as a static host would serve it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { arrangement, browserOptions, closeSite, difference, drive, ended, openSite, pagePoint,
  root, runScript, sceneFile, sceneObject, serve, site, started, watch, watchFonts }
  from "./harness.mjs";

const desktop = process.env.DICEDARE_DESKTOP || path.join(root, "build/dicedare");
const scenarios = path.join(root, "tests/scenarios");

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

test("the page starts the game with no console error", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?offline=off`);
  await started(page);
  const r = await drive(page, "expect scene 0\nexpect visible IntroStart\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.waitForTimeout(500);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the scenario scripts pass in the browser", async (t) => {
  // A scenario that says it is not for the page (the menu's Quit) runs on the desktop only.
  const forPage = (f) => !/^# Not in the page\b/m.test(fs.readFileSync(path.join(scenarios, f), "utf8"));
  for (const file of fs.readdirSync(scenarios).filter((f) => f.endsWith(".txt") && forPage(f))
    .sort()) {
    await t.test(file, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const problems = watch(page);
      const lines = await runScript(page, server.url,
        fs.readFileSync(path.join(scenarios, file), "utf8"));
      assert.match(lines.find(ended), /^script finished: /, lines.join("\n"));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test("a tap or click on the canvas does what the button there does", async (t) => {
  const intro = sceneFile("menu");
  const cases = [
    { name: "mouse, landscape", touch: false, size: { width: 1280, height: 720 } },
    { name: "touch, portrait", touch: true, size: { width: 390, height: 844 } },
    { name: "touch, wide window", touch: true, size: { width: 1600, height: 600 } },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext({ viewport: c.size, hasTouch: c.touch });
      const page = await context.newPage();
      await page.goto(`${server.url}?store=memory&offline=off`);
      await started(page);
      await page.waitForTimeout(300);
      const button = (await arrangement(page, intro)).place("IntroStart");
      const tap = async (x, y) => {
        if (c.touch) await page.touchscreen.tap(x, y);
        else await page.mouse.click(x, y);
        await page.waitForTimeout(300);
      };
      // Beside the button nothing happens; on its edge it starts the game.
      await tap(button.x + button.w / 2 + 15, button.y);
      let r = await drive(page, "expect visible IntroStart\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
      await tap(button.x + button.w / 2 - 4, button.y + button.h / 2 - 4);
      r = await drive(page, "expect hidden IntroStart\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
      await context.close();
    });
  }
});

test("sound starts with the first tap, as browsers allow it only after a gesture", async () => {
  // Headless Chromium lets audio start without a gesture: the page gets a browser's rule back,
  // an AudioContext that starts suspended and runs once resumed.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?store=memory&offline=off`);
  await started(page);
  const state = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
  await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext);
  await page.waitForTimeout(300);
  assert.equal(await state(), "suspended");
  const p = await pagePoint(page, 640, 660);  // the intro's "Tap to start"
  await page.mouse.click(p.x, p.y);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "running");
  const r = await drive(page, "expect hidden IntroStart\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.deepEqual(problems, []);
  await context.close();
});

test("a flushed value is there after the browser closes right after the flush", async (t) => {
  // The page's driver flushes (its call resolves once the browser has committed the values);
  // the browser closes the moment the call returns, never waiting for the write on its own.
  const cases = [
    { name: "a flush from the page", first: async (page) => {
      await page.goto(`${server.url}?offline=off`);
      await started(page);
      const r = await drive(page, "tap IntroStart\nstore canst 3\nstore canst 4\n");
      assert.equal(r.rc, 0, r.lines.join("\n"));
    } },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-web-"));
      try {
        let context = await chromium.launchPersistentContext(profile, browserOptions);
        let page = context.pages()[0] || await context.newPage();
        await c.first(page);
        await context.close();

        context = await chromium.launchPersistentContext(profile, browserOptions);
        page = context.pages()[0] || await context.newPage();
        const lines = await runScript(page, server.url, "expect store canst 4\n", "offline=off");
        assert.match(lines.find(ended), /^script finished: /, lines.join("\n"));
        await context.close();
      } finally {
        fs.rmSync(profile, { recursive: true, force: true });
      }
    });
  }
});

test("the first frame does not wait for the browser to commit what the game stored by itself",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    // Every IndexedDB write of the page is held back as if the browser were slow to commit it,
    // until the test lets them through.
    await page.addInitScript(() => {
      window.heldCommits = [];
      window.holdCommits = true;
      const own = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, "oncomplete");
      Object.defineProperty(IDBTransaction.prototype, "oncomplete", {
        configurable: true,
        get() { return own.get.call(this); },
        set(handler) {
          own.set.call(this, (e) => {
            if (window.holdCommits) window.heldCommits.push(() => handler.call(this, e));
            else handler.call(this, e);
          });
        },
      });
    });
    await page.goto(`${server.url}?offline=off`);
    await page.waitForFunction(() => window.Module && window.Module.firstFrameAt);
    assert.ok(await page.evaluate(() => window.Module.storePending()),
      "the first visit's values are written before the first frame and still held");
    await page.evaluate(() => {
      window.holdCommits = false;
      window.heldCommits.splice(0).forEach((commit) => commit());
    });
    const r = await drive(page, "tap IntroStart\nexpect hidden IntroStart\nstore canst 3\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.ok(await page.evaluate(() => window.Module.storeWrites > 0));
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a first visit shows its first frame before the store file is made, and keeps what it stored",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    // Whether the store file exists when the first frame is out: the frame loop asks for the
    // next animation frame right after it has presented the first.
    await page.addInitScript(() => {
      const own = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => {
        const M = window.Module;
        if (M && M.firstFrameAt && window.fileAtFirstFrame === undefined)
          window.fileAtFirstFrame = M.FS.analyzePath("/store/store.sqlite").exists;
        return own(callback);
      };
    });
    await page.goto(`${server.url}?offline=off`);
    await page.waitForFunction(() => window.fileAtFirstFrame !== undefined);
    assert.equal(await page.evaluate(() => window.fileAtFirstFrame), false);
    await page.evaluate(() => window.Module.storeSettled());
    assert.ok(await page.evaluate(() => window.Module.FS.analyzePath("/store/store.sqlite").exists &&
      window.Module.storeWrites > 0 && !window.Module.storePending()));
    // The menu stores its life period at its first start: it is read back from the file.
    await page.reload();
    await started(page);
    const r = await drive(page, "expect store verilenst 300\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.deepEqual(problems, []);
    await context.close();
  });

test("without storage (private browsing) the game plays on in memory with a notice", async () => {
  // Nothing is stored to say the player's language: the notice speaks the browser's.
  const context = await browser.newContext({ locale: "de-DE" });
  const page = await context.newPage();
  const problems = watch(page);
  await page.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", {
      get() { throw new DOMException("storage is off", "SecurityError"); },
    });
  });
  await page.goto(`${server.url}?offline=off`);
  await started(page);
  const r = await drive(page, "tap IntroStart\nstore canst 2\nexpect store canst 2\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.match(await page.locator("#notice").textContent(),
    /^Dieser Browser speichert nichts für diese Seite .*wenn die Seite geschlossen wird\.$/);
  assert.ok(await page.locator("#notice").isVisible());
  assert.equal(await page.evaluate(() => window.Module.storeWrites), 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test("when the page cannot open the store as it starts, the game opens it and keeps its values",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    // The page's own open at its start fails; the store's later one goes through.
    await page.addInitScript(() => {
      const own = IDBFactory.prototype.open;
      let first = true;
      IDBFactory.prototype.open = function (...args) {
        if (first) {
          first = false;
          throw new DOMException("not now", "UnknownError");
        }
        return own.apply(this, args);
      };
    });
    await page.goto(`${server.url}?offline=off`);
    await started(page);
    let r = await drive(page, "tap IntroStart\nstore canst 2\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.ok(await page.evaluate(() => window.Module.storeWrites > 0));
    assert.equal(await page.locator("#notice").isVisible(), false);
    await page.reload();
    await started(page);
    r = await drive(page, "expect store canst 2\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a damaged store is moved aside and the game starts on defaults with a notice", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${server.url}?offline=off`);
  await started(page);
  let r = await drive(page, "store canst 2\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.waitForFunction(() => window.Module.storeWrites > 0);
  const writes = await page.evaluate(() => {
    window.Module.FS.writeFile("/store/store.sqlite", "this is not a store");
    window.Module.persistStore();
    return window.Module.storeWrites;
  });
  await page.waitForFunction((n) => window.Module.storeWrites > n, writes);
  await page.reload();
  await started(page);
  r = await drive(page, "expect store canst absent\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.equal(await page.locator("#notice").textContent(),
    "The saved progress was damaged and has been put aside: the game starts afresh.");
  const kept = await page.evaluate(() => window.Module.FS.readdir("/store")
    .filter((f) => f.startsWith("store.sqlite.damaged-"))
    .map((f) => new TextDecoder().decode(window.Module.FS.readFile("/store/" + f))));
  assert.deepEqual(kept, ["this is not a store"]);
  await context.close();
});

test("another program's SQLite file is left as it is, whatever its schema holds", async () => {
  // The page's SQLite must still read a schema with views, triggers, a virtual table, a CTE,
  // a window function, a generated column, AUTOINCREMENT, foreign keys and date functions: one
  // it cannot read would take the file for a damaged store and move it aside.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-foreign-"));
  const file = path.join(dir, "other.sqlite");
  execFileSync("python3", ["-c", `import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.executescript("""
PRAGMA application_id = 1234;
CREATE TABLE notes(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT CHECK(length(body) < 100),
  size INTEGER GENERATED ALWAYS AS (length(body)), parent INTEGER REFERENCES notes(id),
  made TEXT DEFAULT CURRENT_TIMESTAMP);
CREATE VIEW ranked AS WITH n AS (SELECT * FROM notes) SELECT id, rank() OVER (ORDER BY size) FROM n;
CREATE VIEW today AS SELECT id FROM notes WHERE date(made) = date('now');
CREATE TRIGGER linked AFTER INSERT ON notes BEGIN UPDATE notes SET parent = NEW.id WHERE id = NEW.id; END;
CREATE VIRTUAL TABLE search USING fts5(body);
INSERT INTO notes(body) VALUES('kept');
""")
c.commit()`, file]);
  const other = [...fs.readFileSync(file)];
  fs.rmSync(dir, { recursive: true });
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${server.url}?offline=off`);
  await started(page);
  let r = await drive(page, "store canst 2\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.waitForFunction(() => window.Module.storeWrites > 0);
  const writes = await page.evaluate((bytes) => {
    window.Module.FS.writeFile("/store/store.sqlite", new Uint8Array(bytes));
    window.Module.persistStore();
    return window.Module.storeWrites;
  }, other);
  await page.waitForFunction((n) => window.Module.storeWrites > n, writes);
  await page.reload();
  await started(page);
  r = await drive(page, "expect store canst absent\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.equal(await page.locator("#notice").textContent(),
    "Progress is not being saved in this browser: the game plays on.");
  const kept = await page.evaluate(() => ({
    files: window.Module.FS.readdir("/store").filter((f) => f.startsWith("store.sqlite")),
    bytes: [...window.Module.FS.readFile("/store/store.sqlite")] }));
  assert.deepEqual(kept.files, ["store.sqlite"]);
  assert.ok(kept.bytes.length === other.length && kept.bytes.every((b, i) => b === other[i]),
    "the file changed");
  await context.close();
});

test("after a first visit the game starts with the network gone", async () => {
  const own = await serve(site);  // this server is stopped half-way
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${own.url}?store=memory`);
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.dicedare.offline), true);
  own.stop();
  await context.setOffline(true);
  await page.reload();
  await started(page);
  const r = await drive(page, "expect scene 0\ntap IntroStart\nexpect hidden IntroStart\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.deepEqual(problems, []);
  await context.close();
});

test("menu, board and open card look as the desktop renders them", async (t) => {
  assert.ok(fs.existsSync(desktop), `no desktop build at ${desktop}`);
  const frames = [
    // The sound button's 🔊 is a colour emoji: a face without its bitmaps draws it blank,
    // which the whole picture's share of differing pixels is too coarse to see.
    { name: "menu", scene: 0, script: "tap IntroStart\nframes 30\n",
      emoji: { x: 145, y: 15, w: 55, h: 52 },
      // "✎ P1 · P2 · P3 · P4" mixes faces in one label: the faces the page loads cut down
      // must draw its space as the whole faces do, not as a missing glyph.
      label: { x: 505, y: 15, w: 330, h: 52 } },
    { name: "board", scene: 1, script: "tap tutorıal-close\nframes 30\n" },
    { name: "open card", scene: 1,
      script: "tap tutorıal-close\ntick-ms 5000\nroll 3\ntap Dice\nseconds 4\n" },
  ];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-shot-"));
  try {
    for (const f of frames) {
      await t.test(f.name, async () => {
        const script = path.join(dir, "script.txt");
        fs.writeFileSync(script, f.script);
        const png = path.join(dir, "desktop.png");
        execFileSync(desktop, ["--headless", "--seed", "1", "--data-dir", ":memory:", "--assets",
          path.join(root, "assets"), "--scene", String(f.scene), "--script", script,
          "--screenshot", png], { stdio: "ignore" });
        const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
        const page = await context.newPage();
        const lines = await runScript(page, server.url, f.script,
          `seed=1&store=memory&offline=off&scene=${f.scene}`);
        assert.match(lines.find(ended), /^script finished: /, lines.join("\n"));
        await page.evaluate(() => document.getElementById("fullscreen").style.display = "none");
        const shot = await page.locator("#canvas").screenshot();
        fs.writeFileSync(path.join(dir, `web-${f.scene}.png`), shot);
        const d = await difference(page, fs.readFileSync(png), shot, 48);
        if (process.env.DICEDARE_KEEP_SHOTS) {
          fs.copyFileSync(png, path.join(process.env.DICEDARE_KEEP_SHOTS, `${f.name}-desktop.png`));
          fs.writeFileSync(path.join(process.env.DICEDARE_KEEP_SHOTS, `${f.name}-web.png`), shot);
        }
        t.diagnostic(`${f.name}: ${(d.share * 100).toFixed(2)} % of pixels differ`);
        assert.ok(d.share < 0.02, `${f.name}: ${JSON.stringify(d)}`);
        if (f.emoji) {
          const e = await difference(page, fs.readFileSync(png), shot, 48, f.emoji);
          t.diagnostic(`${f.name}, emoji: ${(e.share * 100).toFixed(2)} % of pixels differ`);
          assert.ok(e.share < 0.02, `${f.name}, the emoji: ${JSON.stringify(e)}`);
        }
        if (f.label) {
          const l = await difference(page, fs.readFileSync(png), shot, 48, f.label);
          t.diagnostic(`${f.name}, label: ${(l.share * 100).toFixed(2)} % of pixels differ`);
          assert.ok(l.share < 0.002, `${f.name}, the label: ${JSON.stringify(l)}`);
        }
        await context.close();
      });
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("the CJK faces are fetched only when a text needs them, and the text then renders",
  async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    const problems = watch(page);
    // The whole face comes only when the test lets it: the field is first drawn without it.
    const { fetched, release } = await watchFonts(page, "NotoSansCJKTC-Full.otf");
    const arrived = (file) => page.waitForFunction((f) => window.Module.fontRequests &&
      window.Module.fontRequests[f] === "here", file, { timeout: 60000 });
    // The custom dare's first field, as the page shows it (a blinking caret aside: a few
    // pictures a little apart).
    const field = async () => {
      const a = await pagePoint(page, 1062 - 132, 324 - 17);
      const b = await pagePoint(page, 1062 + 132, 324 + 17);
      const shots = [];
      for (let i = 0; i < 3; ++i) {
        await page.waitForTimeout(250);
        shots.push((await page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x,
          height: b.y - a.y } })).toString("base64"));
      }
      return shots;
    };

    await page.goto(`${server.url}?store=memory&offline=off`);
    await started(page);
    let r = await drive(page, "tap IntroStart\nframes 30\nexpect scene 0\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await page.waitForTimeout(500);
    assert.deepEqual(fetched, [], "the English menu fetches no face");

    // Chinese: the faces cut down to the game's texts, and not the whole one.
    r = await drive(page, "store dilst 6\nrestart\nframes 30\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    await arrived("NotoSansCJKTC-Texts-Regular.otf");
    await drive(page, "load board2\ncall sıngle2.tutkapa\ncall sıngle2.nbrac\n" +
      "call sıngle2.hediye1\nexpect visible cezalarınpaneli\nframes 10\n");
    assert.ok(!fetched.includes("NotoSansCJKTC-Full.otf"), fetched.join(", "));

    // A typed character beyond the game's own texts asks for the whole face.
    r = await drive(page, "type ceza1 龘\nframes 5\ndump ceza1\n");
    const dumped = JSON.parse(r.lines.find((l) => l.startsWith("{")));
    assert.equal(dumped.objects.ceza1.input, "龘", r.lines.join("\n"));
    await page.waitForFunction(() => window.Module.fontRequests["NotoSansCJKTC-Full.otf"]);
    const before = await field();
    release();
    await arrived("NotoSansCJKTC-Full.otf");
    await drive(page, "frames 5\n");
    const after = await field();
    assert.ok(after.every((shot) => !before.includes(shot)),
      "the character is drawn anew in the whole face");
    assert.ok(!fetched.includes("NotoColorEmoji-Full.ttf"), fetched.join(", "));
    assert.deepEqual(problems, []);
    await context.close();
  });

test("a typed character beyond the faces of the page fetches the one face that has it",
  async (t) => {
    const onDemand = ["NotoSans-Whole-Regular.ttf", "NotoSansArabic-Regular.ttf",
      "NotoSansHebrew-Regular.ttf", "DejaVuSans-Whole-Regular.ttf",
      "NotoSansSymbols2-Whole-Regular.ttf", "NotoSansSymbols-Whole-Regular.ttf",
      "NotoSansCJKTC-Texts-Regular.otf", "NotoSansCJKTC-Full.otf", "NotoColorEmoji-Full.ttf"];
    const cases = [
      { typed: "Straße ẞ", face: "NotoSans-Whole-Regular.ttf" },  // beyond the Latin cut
      { typed: "مرحبا", face: "NotoSansArabic-Regular.ttf" },
      { typed: "שלום", face: "NotoSansHebrew-Regular.ttf" },
      { typed: "Ա", face: "DejaVuSans-Whole-Regular.ttf" },  // Armenian
      { typed: "⌖", face: "NotoSansSymbols2-Whole-Regular.ttf" },
      { typed: "事", face: "NotoSansCJKTC-Texts-Regular.otf" },  // a character of the decks
      { typed: "🦖", face: "NotoColorEmoji-Full.ttf" },
    ];
    for (const c of cases) {
      await t.test(c.face, async () => {
        const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
        const page = await context.newPage();
        const problems = watch(page);
        const { fetched, release } = await watchFonts(page, c.face);
        await page.goto(`${server.url}?store=memory&offline=off`);
        await started(page);
        let r = await drive(page, "tap IntroStart\nload board2\ncall sıngle2.tutkapa\n" +
          "call sıngle2.nbrac\ncall sıngle2.hediye1\nexpect visible cezalarınpaneli\n" +
          `type ceza1 ${c.typed}\nframes 5\n`);
        assert.equal(r.rc, 0, r.lines.join("\n"));
        await page.waitForFunction((f) => window.Module.fontRequests &&
          window.Module.fontRequests[f] === "fetching", c.face, { timeout: 60000 });
        const a = await pagePoint(page, 1062 - 132, 324 - 17);
        const b = await pagePoint(page, 1062 + 132, 324 + 17);
        const shot = async () => (await page.screenshot({ clip: { x: a.x, y: a.y,
          width: b.x - a.x, height: b.y - a.y } })).toString("base64");
        const before = [];
        for (let i = 0; i < 3; ++i) {
          await page.waitForTimeout(250);
          before.push(await shot());
        }
        release();
        await page.waitForFunction((f) => window.Module.fontRequests[f] === "here", c.face,
          { timeout: 60000 });
        r = await drive(page, "frames 5\n");
        assert.equal(r.rc, 0, r.lines.join("\n"));
        const after = [];
        for (let i = 0; i < 3; ++i) {
          await page.waitForTimeout(250);
          after.push(await shot());
        }
        assert.ok(after.every((s) => !before.includes(s)), "the text is drawn anew in the face");
        assert.deepEqual(fetched.filter((f) => onDemand.includes(f)), [c.face]);
        assert.deepEqual(problems, []);
        await context.close();
      });
    }
  });

test("the loading line shows only while a slow start keeps the game from coming", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = watch(page);
  // A quick start never shows it.
  await page.addInitScript(() => {
    window.loadingShown = false;
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.getElementById("loading");
      const look = () => { window.loadingShown ||= getComputedStyle(line).display !== "none"; };
      look();
      new MutationObserver(look).observe(line, { attributes: true });
    });
  });
  await page.goto(`${server.url}?store=memory&offline=off`);
  await started(page);
  assert.equal(await page.evaluate(() => window.loadingShown), false);
  let letThrough;
  const held = new Promise((resolve) => { letThrough = resolve; });
  await page.route("**/game.wasm", async (route) => { await held; await route.continue(); });
  await page.goto(`${server.url}?store=memory&offline=off`);
  await page.locator("#loading").waitFor({ state: "visible", timeout: 5000 });
  letThrough();
  await started(page);
  assert.ok(await page.locator("#loading").isHidden());
  assert.deepEqual(problems, []);
  await context.close();
});

test("the page's about line and the manifest name the version the desktop program prints",
  async () => {
    const version = execFileSync(desktop, ["--version"], { encoding: "utf8" }).trim()
      .replace(/^dicedare /, "");
    assert.match(version, /^\d+\.\d+\.\d+$/);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}?store=memory&offline=off`);
    await started(page);
    const seen = await page.evaluate(async () => ({
      about: document.getElementById("about").textContent,
      manifest: (await (await fetch("manifest.webmanifest")).json()).version,
    }));
    assert.equal(seen.manifest, version);
    assert.ok(seen.about.startsWith(`Version ${version} `), seen.about);
    await context.close();
    // The page's own words speak the browser's first language the game has.
    for (const [locale, about, button] of [
      ["pt-BR", `Versão ${version} · um jogo de tabuleiro`, "Tela cheia"],
      ["ko-KR", `Version ${version} · a truth-or-dare board game`, "Full screen"]]) {
      const other = await browser.newContext({ locale });
      const shown = await other.newPage();
      await shown.goto(`${server.url}?store=memory&offline=off`);
      assert.ok((await shown.locator("#about").textContent()).startsWith(about), locale);
      assert.equal(await shown.locator("#fullscreen").getAttribute("aria-label"), button);
      await other.close();
    }
  });

test("a host that serves the code with another type than application/wasm still starts it",
  async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = watch(page);
    let served = 0;
    await page.route("**/game.wasm", async (route) => {
      const response = await route.fetch();
      served += 1;
      await route.fulfill({ response,
        headers: { ...response.headers(), "content-type": "application/octet-stream" } });
    });
    await page.goto(`${server.url}?store=memory&offline=off`);
    await started(page);
    const r = await drive(page, "expect scene 0\ntap IntroStart\nexpect hidden IntroStart\n");
    assert.equal(r.rc, 0, r.lines.join("\n"));
    assert.ok(served >= 1);
    assert.deepEqual(problems, []);
    await context.close();
  });

test("the full-screen button takes the page to full screen and back", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?store=memory&offline=off`);
  await started(page);
  const state = () => page.evaluate(() => ({
    full: document.fullscreenElement === document.documentElement,
    focused: document.activeElement === document.getElementById("canvas"),
  }));
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.deepEqual(await state(), { full: true, focused: true });
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(await state(), { full: false, focused: true });
  // The keys still reach the game.
  const r = await drive(page, "expect visible IntroStart\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  assert.deepEqual(problems, []);
  await context.close();
});

test("a new version of the site replaces the offline copy", async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-site-"));
  fs.cpSync(site, copy, { recursive: true });
  const own = await serve(copy);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const problems = watch(page);
    const version = () => /var VERSION = "([^"]+)"/.exec(
      fs.readFileSync(path.join(copy, "sw.js"), "utf8"))[1];
    const caches = () => page.evaluate(() => caches.keys());
    const cachedPage = () => page.evaluate(async () => {
      const hit = await caches.match("main.js");
      return hit ? hit.text() : null;
    });
    const old = version();
    await page.goto(`${own.url}?store=memory`);
    await started(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
      { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.dicedare.offline), true);
    assert.deepEqual(await caches(), [`dicedare-${old}`]);

    // A new build: one file changed, a new version in the worker, and the file's new digest.
    const marker = "\n// the next build\n";
    const digest = (file) => crypto.createHash("sha256").update(fs.readFileSync(file))
      .digest("hex").slice(0, 16);
    const before = digest(path.join(copy, "main.js"));
    fs.appendFileSync(path.join(copy, "main.js"), marker);
    const worker = path.join(copy, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(old, "next-version")
      .replace(before, digest(path.join(copy, "main.js"))));
    // The test server answers "not modified" by times in whole seconds: the new build is dated
    // later than the first, as a real one would be.
    const later = new Date(Date.now() + 5000);
    for (const f of ["main.js", "sw.js"]) fs.utimesSync(path.join(copy, f), later, later);
    await page.reload();
    // The new copy is opened first and filled after: wait for both the old copy gone and the
    // new file in the new one.
    for (const until = Date.now() + 30000; ;) {
      const names = await caches();
      const cached = await cachedPage();
      if (names.length === 1 && names[0] === "dicedare-next-version" && cached !== null &&
          cached.endsWith(marker)) break;
      assert.ok(Date.now() < until, `the caches are still ${names.join(", ")}, main.js ` +
        (cached === null ? "not in them" : `ends ${JSON.stringify(cached.slice(-40))}`));
      await page.waitForTimeout(200);
    }
    await page.reload();
    await started(page);
    assert.deepEqual(await caches(), ["dicedare-next-version"]);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    own.stop();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
