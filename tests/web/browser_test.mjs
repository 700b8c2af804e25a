// The browser build in Debian's headless Chromium, driven by puppeteer-core: the page loads
// with no console error; touches in the letterbox bars are no touches, and taps play from the
// title through the home world's gate to the home screen; the seeded loop of play
// (web/scripts/flow.script) prints the same dumps as the native headless run of the same
// script and its last screenshot matches the native one; the save and the settings made there
// survive a reload of the page; no game time passes while the tab is hidden; the store opens
// in a new tab; a browser without WebAssembly is told so.
//   node tests/web/browser_test.mjs        (after scripts/web --build-only)
// BONEWILD_WEB_BUILD, BONEWILD_NATIVE (the native program) and CHROMIUM name other places.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { differingShare, readPng } from "./png.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.BONEWILD_WEB_BUILD || path.join(root, "build-web");
const native = process.env.BONEWILD_NATIVE || path.join(root, "build/bonewild");
const outDir = path.join(webDir, "test-output");
const flowScript = path.join(root, "web/scripts/flow.script");
// A screenshot matches when fewer than this share of its pixels differ by more than
// kChannelSlack in a colour channel (text is drawn by another font engine).
const kChannelSlack = 48;
const kMaxDifferingShare = 0.01;
// Around the hero, at the middle of walk.png where the camera keeps it, no text is drawn: the
// pictures, the hero's dark ring among them, match to a few pixels (without the ring a
// quarter of a thousand differ).
const kHeroBox = { x: 560, y: 260, w: 160, h: 160 };
const kMaxHeroShare = 0.002;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    const p = path.join(dir, "chromium");
    if (fs.existsSync(p)) return p;
  }
  return "/usr/bin/chromium";
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function waitFor(what, check, ms) {
  const end = Date.now() + ms;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function dumpLines(text) {
  return text.split("\n").filter((l) => l.startsWith("{"));
}

// One page of the game, with what its console said.
async function openPage(context, url, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const log = { lines: [], errors: [] };
  page.on("console", (m) => {
    log.lines.push(m.text());
    if (m.type() === "error") log.errors.push(m.text());
  });
  page.on("pageerror", (e) => log.errors.push("page error: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.bwStarted, { timeout: 30000 });
  return { page, log };
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const figures = [];
function check(ok, message) {
  if (!ok) throw new Error(message);
}

let base = "";
let browser = null;

test("The page loads with no console error", async () => {
  const context = await browser.createBrowserContext();
  const { page, log } = await openPage(context, base + "/", { width: 1280, height: 720 });
  await new Promise((r) => setTimeout(r, 1000));
  const shown = await page.evaluate(() => ({
    started: Module.bwStarted,
    bytes: performance.getEntriesByType("resource").reduce((n, e) => n + e.transferSize, 0) +
      performance.getEntriesByType("navigation")[0].transferSize,
    // What came compressed: the packed files and the program, sent as gzip.
    packed: performance.getEntriesByType("resource")
      .filter((e) => /bonewild\.(data|wasm)$/.test(e.name))
      .map((e) => ({ name: e.name, sent: e.encodedBodySize, size: e.decodedBodySize })),
    screen: Module.bwScreen,
  }));
  figures.push(`first load: ${Math.round(shown.started)} ms to the first screen, ` +
               `${(shown.bytes / 1048576).toFixed(1)} MiB transferred`);
  check(shown.screen === "Start", "the first screen is " + shown.screen);
  check(shown.packed.length === 2, "the page fetched " + JSON.stringify(shown.packed));
  for (const f of shown.packed)
    check(f.sent > 0 && f.sent < 0.8 * f.size, `${f.name} came uncompressed: ${f.sent} of ${f.size} bytes`);
  check(log.errors.length === 0, "console errors:\n  " + log.errors.join("\n  "));
  await context.close();
});

test("Touches: none on the letterbox bars; Start, a walk to the gate and in, by touch", async () => {
  const context = await browser.createBrowserContext();
  // 1000 x 720: the picture is 1000 x 562.5 with bars of 78.75 above and below.
  const { page, log } = await openPage(context, base + "/",
                                       { width: 1000, height: 720, hasTouch: true });
  const state = () => page.evaluate(() => ({ touches: Module.bwTouches || 0, screen: Module.bwScreen }));
  // Each a moment after the last, as fingers do.
  const pause = () => new Promise((r) => setTimeout(r, 250));
  await page.touchscreen.tap(500, 30);
  await pause();
  await page.touchscreen.tap(500, 700);
  await pause();
  await page.mouse.click(500, 40);
  await pause();
  let s = await state();
  check(s.touches === 0 && s.screen === "Start", `after taps on the bars: ${JSON.stringify(s)}`);
  // Start's button, at (320, 210) of the game's 640 x 360.
  const tap = (x, y) => page.touchscreen.tap(500 + (x - 320) * 1.5625, 78.75 + y * 1.5625);
  await pause();
  await tap(320, 210);
  await waitFor("the home world", async () => (await state()).screen === "World_Home", 10000);
  s = await state();
  check(s.touches === 1, `one tap is one touch, not ${s.touches}`);
  // Once the world's name has gone, a tap above the hero walks it to the house's gate, whose
  // popup holds the world; its OK (at 250, 224) goes in.
  await new Promise((r) => setTimeout(r, 2500));
  await tap(320, 80);
  await waitFor("the gate popup", () => page.evaluate(() => Module.bwPaused === true), 15000);
  await pause();
  await tap(250, 224);
  await waitFor("the home screen", async () => (await state()).screen === "Home", 10000);
  check(log.errors.length === 0, "console errors:\n  " + log.errors.join("\n  "));
  await context.close();
});

test("The game stands still while its tab is hidden", async () => {
  const context = await browser.createBrowserContext();
  const { page, log } = await openPage(context, base + "/", { width: 1280, height: 720 });
  const frames = () => page.evaluate(() => Module.bwFrames || 0);
  await waitFor("a few frames", async () => (await frames()) > 10, 10000);
  // A key wakes the sound, as browsers ask; hidden, it is held.
  const sound = () => page.evaluate(() => Module.bwAudio.ctx.state);
  await page.keyboard.press("KeyQ");
  await waitFor("the sound", async () => (await sound()) === "running", 5000);
  // Another tab in front hides this one.
  const other = await context.newPage();
  await other.bringToFront();
  await waitFor("the hidden page", () => page.evaluate(() => document.visibilityState === "hidden"), 5000);
  await new Promise((r) => setTimeout(r, 200));
  const hidden = await frames();
  await new Promise((r) => setTimeout(r, 600));
  check((await frames()) === hidden, "frames ran while the tab was hidden");
  check(log.lines.some((l) => l.includes("the game stands still")), "the log does not say it stands still");
  check((await sound()) === "suspended", `the sound is ${await sound()} while the tab is hidden`);
  await page.bringToFront();
  await waitFor("frames again", async () => (await frames()) > hidden + 5, 5000);
  await waitFor("the sound again", async () => (await sound()) === "running", 5000);
  check(log.errors.length === 0, "console errors:\n  " + log.errors.join("\n  "));
  await context.close();
});

test("A browser without WebAssembly is told so, plainly", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(base + "/");
  const text = await page.$eval("#problem", (el) => el.textContent);
  const shown = await page.$eval("#problem-cover", (el) => !el.classList.contains("hidden"));
  check(shown && text.includes("no WebAssembly"), `the page says: "${text}"`);
  await context.close();
});

test("The store opens in a new tab", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // Kept in the page, not opened: the test reaches no address outside this machine.
  await page.evaluateOnNewDocument(() => {
    window.open = (...args) => { window.bwOpened = args; return null; };
  });
  await page.goto(base + "/?script=store.script");
  await page.waitForFunction(() => window.Module && Module.bwDone, { timeout: 30000 });
  const opened = await page.evaluate(() => window.bwOpened);
  check(opened && opened[0].startsWith("https://") && opened[1] === "_blank",
        "window.open was called with " + JSON.stringify(opened));
  await context.close();
});

test("A bad address option stops the start with a plain message", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(base + "/?seed=x");
  await page.waitForFunction(() => !document.getElementById("problem-cover").classList.contains("hidden"),
                             { timeout: 10000 });
  check(errors.some((e) => e.includes("--seed")), "the console does not name the option: " + errors.join("; "));
  await context.close();
});

let flowContext = null;
let flowDumps = [];

test("The seeded loop of play prints the native dumps and shows the native picture", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "bonewild-native-"));
  const run = spawnSync(native, ["--headless", "--seed", "7", "--data-dir", path.join(work, "d"),
                                 "--script", flowScript], { cwd: work, encoding: "utf8", timeout: 120000 });
  check(run.status === 0, "the native run failed: " + run.stderr);
  const nativeDumps = dumpLines(run.stdout);
  flowContext = await browser.createBrowserContext();
  const { page, log } = await openPage(flowContext, base + "/?seed=7&script=flow.script",
                                       { width: 1280, height: 720 });
  await page.waitForFunction(() => Module.bwDone, { timeout: 120000 });
  flowDumps = dumpLines(log.lines.join("\n"));
  check(flowDumps.length === nativeDumps.length && nativeDumps.length > 0,
        `${flowDumps.length} dumps in the page, ${nativeDumps.length} native`);
  nativeDumps.forEach((d, i) => check(flowDumps[i] === d,
                                      `dump ${i + 1} differs:\n  page:   ${flowDumps[i]}\n  native: ${d}`));
  // The hero on its way (its ring drawn through the canvas's masks) and the last screen.
  fs.mkdirSync(outDir, { recursive: true });
  for (const name of ["walk", "flow"]) {
    const shot = Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), `/${name}.png`));
    fs.writeFileSync(path.join(outDir, `${name}-page.png`), shot);
    fs.copyFileSync(path.join(work, `${name}.png`), path.join(outDir, `${name}-native.png`));
    const share = differingShare(readPng(shot), readPng(fs.readFileSync(path.join(work, `${name}.png`))),
                                 kChannelSlack);
    figures.push(`${name}.png: ${(share * 100).toFixed(2)} % of the pixels differ from the native one`);
    check(share < kMaxDifferingShare, `${name}.png: ${(share * 100).toFixed(2)} % of the pixels differ`);
  }
  const hero = differingShare(readPng(fs.readFileSync(path.join(outDir, "walk-page.png"))),
                              readPng(fs.readFileSync(path.join(outDir, "walk-native.png"))), kChannelSlack,
                              kHeroBox);
  figures.push(`walk.png about the hero: ${(hero * 100).toFixed(2)} % of the pixels differ`);
  check(hero < kMaxHeroShare, `about the hero ${(hero * 100).toFixed(2)} % of the pixels differ`);
  check(log.errors.length === 0, "console errors:\n  " + log.errors.join("\n  "));
  // What the script saved is in IndexedDB before the page goes.
  await page.waitForFunction(() => Module.bwFlushes >= 2, { timeout: 10000 });
  await page.close();
  fs.rmSync(work, { recursive: true, force: true });
});

test("The save and the settings survive a reload of the page", async () => {
  check(flowContext && flowDumps.length > 0, "needs the loop of play before it");
  const { page, log } = await openPage(flowContext, base + "/?script=dump.script",
                                       { width: 1280, height: 720 });
  await page.waitForFunction(() => Module.bwDone, { timeout: 30000 });
  const after = JSON.parse(dumpLines(log.lines.join("\n"))[0]);
  const before = JSON.parse(flowDumps[flowDumps.length - 1]);
  check(!log.lines.some((l) => l.includes("No saved data")), "the page found no saved data");
  check(JSON.stringify(after.progress) === JSON.stringify(before.progress),
        `progress after the reload: ${JSON.stringify(after.progress)}`);
  check(after.settings.music === 35, `the music setting is ${after.settings.music}, not 35`);
  await flowContext.close();
});

async function main() {
  for (const f of ["index.html", "bonewild.js", "bonewild.wasm", "bonewild.data"])
    if (!fs.existsSync(path.join(webDir, f))) {
      console.error(`browser test: ${webDir}/${f} is missing: run scripts/web --build-only`);
      process.exit(1);
    }
  const port = await freePort();
  const server = spawn(path.join(root, "scripts/web-serve"),
                       ["--quiet", "--bind", "127.0.0.1", "--directory", webDir, String(port)],
                       { stdio: "ignore" });
  base = `http://127.0.0.1:${port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bonewild-chromium-"));
  let passed = 0, failed = 0;
  try {
    await waitFor("the server", () => fetch(base + "/").then((r) => r.ok, () => false), 10000);
    const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-quic",
                  "--user-data-dir=" + profile];
    // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                       ignoreDefaultArgs: ["--headless"] });
    for (const t of tests) {
      const start = Date.now();
      try {
        await t.fn();
        ++passed;
        console.log(`ok      ${t.name} (${Date.now() - start} ms)`);
      } catch (e) {
        ++failed;
        console.log(`FAILED  ${t.name}: ${e.message}`);
      }
    }
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const f of figures) console.log("  " + f);
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error("browser test: " + e.stack);
  process.exit(1);
});
