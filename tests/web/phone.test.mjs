// The game on a phone: its own arrangement fills the screen, every control a tap reaches is at
// least 44 x 44 CSS px, every text at least 14 CSS px (the card's at least 16), Done and Not
// done stand apart, and the full-screen button lies on no control; measured on three phones'
// screens held upright and one held sideways, in three languages, on each screen the game
// shows.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { closeSite, drive, openSite, root, started, watch } from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

// The scenes and states measured, each reached from the one before by driver commands.
const game = fs.readFileSync(path.join(root, "tests/scenarios/board2_whole_game.txt"), "utf8")
  .split("\n").filter((l) => !/^(#|expect)/.test(l) && l.trim() !== "");
const toWin = game.slice(game.indexOf("tap tutorıal-close"), game.indexOf("tap WinMenuButton"))
  .join("\n");
const screens = [
  { name: "the menu", to: "load 0\ntap IntroStart\n" },
  { name: "the intro", to: "load 0\n" },
  { name: "the two-player board with a card open",
    to: "load 1\ntap tutorıal-close\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n" },
  { name: "the custom-dare panel with a card open",
    to: "load 1\ntap tutorıal-close\ntap CustomDaresButton\nroll 3\ntap Dice\nseconds 4\n" +
        "expect visible cezalarınpaneli\nexpect visible cezaP\n" },
  { name: "the four-player board with a card open",
    to: "load 2\ntap tutorıal-close\nroll 3\ntap Dice\nseconds 4\nexpect visible cezaP\n" },
  { name: "the win panel", to: `load 1\n${toWin}\nexpect visible winpanel\n` },
];
const languages = [["English", 1], ["German", 5], ["Russian", 8]];
const phones = [[360, 740, "phone"], [390, 844, "phone"], [412, 915, "phone"],
  [844, 390, "phoneWide"]];

// What the driver's `boxes` says, every box and size in CSS px through the page's own mapping
// of the scene (Module.sceneToPage, client coordinates).
async function measure(page) {
  const r = await drive(page, "boxes\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  const scene = JSON.parse(r.lines.find((l) => l.startsWith("{")));
  return page.evaluate((s) => {
    window.dicedare.placeFullscreenButton();
    const toPage = (b) => window.Module.sceneToPage({ x: b[0], y: b[1], w: b[2], h: b[3] });
    const c = document.getElementById("canvas").getBoundingClientRect();
    const whole = toPage([0, 0, s.canvas[0], s.canvas[1]]);
    const k = whole.width / s.canvas[0];
    const f = document.getElementById("fullscreen");
    const b = f.getBoundingClientRect();
    const objects = s.objects.map((o) => {
      const p = toPage(o.box);
      return { ...o, css: { x: p.x, y: p.y, w: p.width, h: p.height },
        cssText: o.textSize === undefined ? undefined : o.textSize * k };
    });
    const own = document.getElementById("pagebuttons");
    const o = own.getBoundingClientRect();
    const ownShown = own.style.visibility !== "hidden" && o.width > 0 && o.height > 0;
    return { scene: s, objects, bars: [c.width - whole.width, c.height - whole.height],
      button: f.hidden ? null : { x: b.left, y: b.top, w: b.width, h: b.height },
      own: ownShown ? { x: o.left, y: o.top, w: o.width, h: o.height } : null };
  }, scene);
}

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

test("on a phone every control is thumb-sized, every text readable, and the screen filled",
  async (t) => {
    for (const [width, height, layout] of phones) {
      await t.test(`${width}x${height}`, async () => {
        const context = await browser.newContext({ viewport: { width, height },
          deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        // A phone's browser offers sharing: the menu's Share button must find room too.
        await context.addInitScript(() => { navigator.share = async () => {}; });
        try {
          const page = await context.newPage();
          const problems = watch(page);
          await page.goto(`${server.url}?seed=1&store=memory&offline=off&ads=off`);
          await started(page);
          const found = [];
          for (const [language, index] of languages) {
            for (const s of screens) {
              const r = await drive(page, `store dilst ${index}\n${s.to}`);
              assert.equal(r.rc, 0, `${language}, ${s.name}: ${r.lines.join("\n")}`);
              const m = await measure(page);
              const where = `${language}, ${s.name}`;
              assert.equal(m.scene.layout, layout, where);
              // No bars: the canvas is the scene's, to a pixel.
              assert.ok(Math.abs(m.bars[0]) <= 1 && Math.abs(m.bars[1]) <= 1,
                `${where}: bars of ${m.bars.map((v) => v.toFixed(1))} CSS px`);
              for (const o of m.objects) {
                if (o.reached && (o.css.w < 43.9 || o.css.h < 43.9))
                  found.push(`${where}: ${o.name} is ${o.css.w.toFixed(1)}x${o.css.h.toFixed(1)}`);
                // The marks on the board's own squares and tokens are part of their picture.
                const least = o.name === "cezaP" ? 16 : 14;
                if (o.cssText !== undefined && o.role !== "square" && o.role !== "token" &&
                    o.cssText < least - 0.05)
                  found.push(`${where}: ${o.name}'s text is ${o.cssText.toFixed(1)} px`);
                if (o.reached && m.button && overlap(o.css, m.button))
                  found.push(`${where}: the full-screen button covers ${o.name}`);
                if (o.reached && m.own && overlap(o.css, m.own))
                  found.push(`${where}: the Share button covers ${o.name}`);
              }
              const byName = Object.fromEntries(m.objects.map((o) => [o.name, o]));
              if (byName.cezaP && byName.cbutton && byName.hbutton) {
                const [a, b] = [byName.cbutton.css, byName.hbutton.css];
                assert.ok(b.x - (a.x + a.w) >= 24, `${where}: Done and Not done are ` +
                  `${(b.x - a.x - a.w).toFixed(1)} px apart`);
                assert.ok(a.w >= 120 && b.w >= 120, `${where}: Done and Not done too narrow`);
              }
            }
          }
          assert.deepEqual(found, []);
          assert.deepEqual(problems, []);
        } finally {
          await context.close();
        }
      });
    }
  });
