// What the browser tests share: the site served by Python's http.server on 127.0.0.1 as a
// static host would serve it, Debian's Chromium, and the game's automation driver in the page.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.DICEDARE_SITE || path.join(root, "build-web/site");
// Chromium's sandbox refuses to start as root; anyone else keeps it.
const launchArgs = process.getuid() === 0 ? ["--no-sandbox"] : [];
export const browserOptions = { executablePath: "/usr/bin/chromium", args: launchArgs };

export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
      "--directory", dir], { stdio: ["ignore", "pipe", "ignore"] });
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`http.server ended (${code})`)));
  });
}

// The site served and the browser started, for the tests of one file.
export async function openSite() {
  assert.ok(fs.existsSync(path.join(site, "game.wasm")), `no site in ${site}`);
  return { server: await serve(site), browser: await chromium.launch(browserOptions) };
}
export async function closeSite({ server, browser }) {
  await browser?.close();
  server?.stop();
}

// Console errors and uncaught exceptions of a page.
export function watch(page) {
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  return problems;
}

// The driver's last line: every expectation held, or the first that failed.
export const ended = (line) => /^script finished: \d+ expectations held$/.test(line) ||
  /^line \d+: expected /.test(line);

// Opens the game with a script handed to the page; resolves with what the driver printed.
export async function runScript(page, base, script, query = "seed=1&store=memory&offline=off") {
  await page.addInitScript((text) => { window.dicedareScript = text; }, script);
  await page.goto(`${base}?${query}`);
  await page.waitForFunction(() => window.dicedare && window.dicedare.output.some(
    (l) => /^script finished: /.test(l) || /^line \d+: expected /.test(l)), null,
  { timeout: 120000 });
  return page.evaluate(() => window.dicedare.output.slice());
}

export async function started(page) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null,
    { timeout: 60000 });
}

// Runs automation commands against the game as it plays; resolves with the driver's exit code
// and the lines it printed.
export async function drive(page, script) {
  return page.evaluate(async (text) => {
    const before = window.dicedare.output.length;
    const rc = await window.Module.runScript(text);
    return { rc, lines: window.dicedare.output.slice(before) };
  }, script);
}

// Where a point of the scene sits on the page: the scene is letterboxed into the canvas, in its
// portrait arrangement when the canvas is taller than wide.
export async function pagePoint(page, x, y, size = [1280, 720]) {
  return page.evaluate(([sx, sy, w, h]) => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    const scale = Math.min(r.width / w, r.height / h);
    return { x: r.left + (r.width - w * scale) / 2 + sx * scale,
      y: r.top + (r.height - h * scale) / 2 + sy * scale };
  }, [x, y, ...size]);
}

// Share of pixels whose colour differs by more than `threshold` in some channel.
export async function difference(page, a, b, threshold, region = null) {
  return page.evaluate(async ([pa, pb, limit, area]) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = "data:image/png;base64," + data;
    });
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [ia, ib] = [pixels(await load(pa)), pixels(await load(pb))];
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { share: 1, size: `${ia.width}x${ia.height} vs ${ib.width}x${ib.height}` };
    const { x, y, w, h } = area || { x: 0, y: 0, w: ia.width, h: ia.height };
    let off = 0;
    for (let row = y; row < y + h; ++row) {
      for (let col = x; col < x + w; ++col) {
        const i = (row * ia.width + col) * 4;
        for (let k = 0; k < 3; ++k) {
          if (Math.abs(ia.data[i + k] - ib.data[i + k]) > limit) { ++off; break; }
        }
      }
    }
    return { share: off / (w * h) };
  }, [a.toString("base64"), b.toString("base64"), threshold, region]);
}

// The font files a page fetches, in order, with the one named `held` kept back until release()
// is called: a text that needs it is first drawn without it.
export async function watchFonts(page, held) {
  const fetched = [];
  page.on("request", (r) => {
    const m = /\/fonts\/([^/?]+)$/.exec(new URL(r.url()).pathname);
    if (m) fetched.push(m[1]);
  });
  let release;
  const holding = new Promise((resolve) => { release = resolve; });
  await page.route(`**/fonts/${held}`, async (route) => {
    await holding;
    await route.continue();
  });
  return { fetched, release };
}

// A scene file of the game and an object of it by name.
export function sceneFile(name) {
  return JSON.parse(fs.readFileSync(path.join(root, `assets/scenes/${name}.json`), "utf8"));
}
export function sceneObject(scene, name) {
  const find = (objects) => {
    for (const o of objects) {
      if (o.name === name) return o;
      const inner = find(o.children || []);
      if (inner) return inner;
    }
    return null;
  };
  return find(scene.objects);
}

// The arrangement the game gives a scene in the page's canvas: portrait when taller than wide,
// and on a phone-sized canvas (short side under 480 CSS px) the phone's own, upright or
// sideways, whose canvas grows along its long side to the canvas's shape. `place(name)` is where an object sits on the
// page, in CSS px: its centre and size.
export async function arrangement(page, scene) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const tall = r.height > r.width;
  const phone = Math.min(r.width, r.height) < 480;
  let key = null;
  if (tall && phone && scene.phoneSize) key = "phone";
  else if (!tall && phone && scene.phoneWideSize) key = "phoneWide";
  else if (tall && scene.portraitSize) key = "portrait";
  let [sw, sh] = key ? scene[`${key}Size`] : scene.size;
  let stretch = 0;
  if (key === "phone") {
    stretch = Math.max(0, sw * (r.height / r.width) - sh);
    sh += stretch;
  } else if (key === "phoneWide") {
    stretch = Math.max(0, sh * (r.width / r.height) - sw);
    sw += stretch;
  }
  const k = Math.min(r.width / sw, r.height / sh);
  const x0 = r.left + (r.width - sw * k) / 2, y0 = r.top + (r.height - sh * k) / 2;
  return {
    layout: key || "landscape", size: [sw, sh], k,
    place(name, dx = 0, dy = 0) {
      const o = sceneObject(scene, name);
      const pl = key ? o[key] : o;
      const scale = pl.scale ?? 1;
      const size = pl.size ? [...pl.size] : [o.size[0] * scale, o.size[1] * scale];
      const along = key === "phoneWide" ? 0 : 1;  // the side the canvas grows along
      const pos = [pl.pos[0], pl.pos[1]];
      size[along] += (pl.grow ?? 0) * stretch;
      pos[along] += (pl.anchor ?? 0) * stretch;
      return { x: x0 + (pos[0] + dx) * k, y: y0 + (pos[1] + dy) * k, w: size[0] * k,
        h: size[1] * k };
    },
  };
}
