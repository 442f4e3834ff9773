// The page at the screen's own pixels: the canvas has as many pixels as the screen under it
// (up to the ratio the page draws at), its text is as sharp as the same text drawn at that size
// by the desktop program, and the one mapping between the scene's units and the page's CSS
// pixels puts every box where a tap on it lands.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { closeSite, drive, openSite, root, sceneFile, sceneObject, started, watch }
  from "./harness.mjs";

let server, browser;
before(async () => ({ server, browser } = await openSite()));
after(() => closeSite({ server, browser }));

const desktop = process.env.DICEDARE_DESKTOP || path.join(root, "build/dicedare");
const board = sceneFile("board2");
const phone = (ratio) => ({ viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio,
  isMobile: true, hasTouch: true });

// The box of a board object in scene units, in the arrangement the page's shape gives it
// (`layout`: "portrait", "phone" or none for landscape; the top bar's controls keep their
// place when a phone's canvas grows).
function boxOf(name, layout) {
  const o = sceneObject(board, name);
  const pos = layout && o[layout]?.pos ? o[layout].pos : o.pos;
  const size = layout && o[layout]?.size ? o[layout].size : o.size;
  return { x: pos[0] - size[0] / 2, y: pos[1] - size[1] / 2, w: size[0], h: size[1] };
}

async function boardPage(options, { query = "", webgl = null } = {}) {
  const context = await browser.newContext(options);
  if (webgl) {
    // The browser's WebGL renderer as a phone's browser names it.
    await context.addInitScript((name) => {
      for (const gl of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const real = gl.prototype.getParameter;
        gl.prototype.getParameter = function (what) {
          return what === 0x9246 || what === 0x1f01 ? name : real.call(this, what);
        };
      }
    }, webgl);
  }
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(`${server.url}?scene=1&seed=1&store=memory&offline=off${query}`);
  await started(page);
  const r = await drive(page, "tap tutorıal-close\nframes 30\n");
  assert.equal(r.rc, 0, r.lines.join("\n"));
  await page.evaluate(() => { document.getElementById("fullscreen").style.display = "none"; });
  return { context, page, problems };
}

// Mean Laplacian energy of a crop of a PNG: the mean square of each pixel's luminance against
// its four neighbours'. A picture stretched from fewer pixels has softer edges and far less.
function edgeEnergy(page, png, crop) {
  return page.evaluate(async ([data, c]) => {
    const img = new Image();
    await new Promise((resolve, reject) => {
      img.onload = resolve;
      img.onerror = reject;
      img.src = "data:image/png;base64," + data;
    });
    const canvas = document.createElement("canvas");
    canvas.width = img.width;
    canvas.height = img.height;
    const g = canvas.getContext("2d");
    g.drawImage(img, 0, 0);
    const { data: px, width } = g.getImageData(0, 0, img.width, img.height);
    const lum = (x, y) => {
      const i = (y * width + x) * 4;
      return 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
    };
    let sum = 0, n = 0;
    for (let y = c.y + 1; y < c.y + c.h - 1; ++y) {
      for (let x = c.x + 1; x < c.x + c.w - 1; ++x) {
        const l = 4 * lum(x, y) - lum(x - 1, y) - lum(x + 1, y) - lum(x, y - 1) - lum(x, y + 1);
        sum += l * l;
        ++n;
      }
    }
    return sum / n;
  }, [png.toString("base64"), crop]);
}

test("text on a phone is as sharp as the same text drawn at the screen's pixels", async (t) => {
  assert.ok(fs.existsSync(desktop), `no desktop build at ${desktop}`);
  const ratio = 2;
  const { context, page, problems } = await boardPage(phone(ratio));
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  assert.deepEqual([canvas.w, canvas.h], [canvas.cssW * ratio, canvas.cssH * ratio]);
  // The board's "Menu" label, cut inside its button's rounded edge.
  const box = boxOf("MenuButton", "phone");
  const css = await page.evaluate((b) => window.Module.sceneToPage(b),
    { x: box.x + 10, y: box.y + 6, w: box.w - 20, h: box.h - 12 });
  const crop = { x: Math.round(css.x * ratio), y: Math.round(css.y * ratio),
    w: Math.round(css.width * ratio), h: Math.round(css.height * ratio) };
  const shot = await page.screenshot();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "dicedare-sharp-"));
  try {
    const script = path.join(dir, "script.txt");
    fs.writeFileSync(script, "tap tutorıal-close\nframes 30\n");
    const png = path.join(dir, "desktop.png");
    execFileSync(desktop, ["--headless", "--seed", "1", "--data-dir", ":memory:", "--assets",
      path.join(root, "assets"), "--scene", "1", "--script", script, "--screenshot", png,
      "--screenshot-size", `${canvas.w}x${canvas.h}`, "--window-size",
      `${canvas.cssW}x${canvas.cssH}`, "--phone"], { stdio: "ignore" });
    const native = await edgeEnergy(page, fs.readFileSync(png), crop);
    const shown = await edgeEnergy(page, shot, crop);
    t.diagnostic(`edge energy of "Menu": ${shown.toFixed(0)} in the page, ${native.toFixed(0)} ` +
      `drawn natively at ${canvas.w}×${canvas.h}`);
    assert.ok(native > 100, `the crop ${JSON.stringify(crop)} holds no text`);
    assert.ok(Math.abs(shown / native - 1) <= 0.1,
      `the page's text has ${(100 * shown / native).toFixed(0)} % of the native edge energy`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("the scene's boxes map to CSS pixels and back where taps land", async (t) => {
  const profiles = [
    { name: "phone at ratio 3", options: phone(3), pixels: 2 },
    { name: "phone at ratio 1.5", options: phone(1.5), pixels: 1.5 },
    { name: "desktop window", options: { viewport: { width: 1280, height: 720 } }, pixels: 1 },
    { name: "phone at ratio 3, through WebGL", options: phone(3), pixels: 2,
      query: "&renderer=gpu" },
  ];
  for (const p of profiles) {
    await t.test(p.name, async () => {
      const { context, page, problems } = await boardPage(p.options, p);
      // A phone held upright has the phone's own layout; the desktop window its landscape.
      const layout = p.options.isMobile ? "phone" : null;
      const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return { w: c.width, cssW: c.clientWidth };
      });
      assert.equal(canvas.w, Math.round(canvas.cssW * p.pixels));
      // The Menu button's box there, and back to the scene: the same box.
      const box = boxOf("MenuButton", layout);
      const r = await page.evaluate((b) => {
        const css = window.Module.sceneToPage(b);
        const corner = window.Module.pageToScene(css.x + 0.01, css.y + 0.01);
        const far = window.Module.pageToScene(css.x + css.width - 0.01,
          css.y + css.height - 0.01);
        return { css, corner, far, outside: window.Module.pageToScene(-5, -5) };
      }, box);
      assert.ok(Math.abs(r.corner.x - box.x) < 0.1 && Math.abs(r.corner.y - box.y) < 0.1,
        JSON.stringify(r));
      assert.ok(Math.abs(r.far.x - (box.x + box.w)) < 0.1 &&
        Math.abs(r.far.y - (box.y + box.h)) < 0.1, JSON.stringify(r));
      assert.equal(r.outside, null);
      // A tap at the middle of that box presses the button (the board asks before leaving).
      const mid = { x: r.css.x + r.css.width / 2, y: r.css.y + r.css.height / 2 };
      if (p.options.hasTouch) await page.touchscreen.tap(mid.x, mid.y);
      else await page.mouse.click(mid.x, mid.y);
      await page.waitForTimeout(300);
      const after = await drive(page, "expect visible LeavePanel\n");
      assert.equal(after.rc, 0, `${p.name}: ${after.lines.join("\n")}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test("the page draws through WebGL only where the browser's WebGL is a GPU's", async (t) => {
  const cases = [
    // Headless Chromium here has no GPU: its WebGL is SwiftShader's.
    { name: "the browser's own WebGL (SwiftShader)", webgl: null, through: "2d" },
    { name: "a phone's GPU", webgl: "ANGLE (Qualcomm, Adreno (TM) 640, OpenGL ES 3.2)",
      through: "webgl" },
    { name: "Mesa's llvmpipe", webgl: "llvmpipe (LLVM 15.0.6, 256 bits)", through: "2d" },
    { name: "SwiftShader asked for software", webgl: null, query: "&renderer=software",
      through: "2d" },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const { context, page, problems } = await boardPage(phone(2), c);
      // A canvas holds one kind of context: the 2D one the frame buffer is put on, or SDL's.
      const through = await page.evaluate(() =>
        document.getElementById("canvas").getContext("2d") ? "2d" : "webgl");
      assert.equal(through, c.through);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
