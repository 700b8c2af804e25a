// Figures for docs/PERFORMANCE.md, not a test: the first load of the page from 127.0.0.1 in
// fresh browser contexts (no cache), served by scripts/web-serve (compressed) and by Python's
// plain file server, in turn: the time to the first screen and the bytes transferred.
//   node tests/web/load_time.mjs [LOADS]          (after scripts/web --build-only)
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.BONEWILD_WEB_BUILD || path.join(root, "build-web");
const loads = Number(process.argv[2] || 5);
const servers = {
  compressed: [path.join(root, "scripts/web-serve"), ["--quiet", "--bind", "127.0.0.1", "--directory", webDir]],
  plain: ["python3", ["-m", "http.server", "--bind", "127.0.0.1", "--directory", webDir]],
};
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bonewild-chromium-"));
const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--disable-quic", "--user-data-dir=" + profile];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args, ignoreDefaultArgs: ["--headless"] });
const running = [];
try {
  const results = { compressed: [], plain: [] };
  let port = 8000 + Math.floor(Math.random() * 900);
  const bases = {};
  for (const [name, [cmd, a]] of Object.entries(servers)) {
    bases[name] = `http://127.0.0.1:${++port}/`;
    running.push(spawn(cmd, [...a, String(port)], { stdio: "ignore" }));
  }
  await new Promise((r) => setTimeout(r, 1000));
  for (let i = 0; i < loads; ++i)
    for (const name of Object.keys(servers)) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 720 });
      await page.goto(bases[name]);
      await page.waitForFunction(() => window.Module && Module.bwFrames > 0, { timeout: 30000 });
      results[name].push(await page.evaluate(() => ({
        ms: Module.bwStarted,
        bytes: performance.getEntriesByType("resource").reduce((n, e) => n + e.transferSize, 0) +
          performance.getEntriesByType("navigation")[0].transferSize,
      })));
      await context.close();
    }
  for (const [name, r] of Object.entries(results))
    console.log(`${name}: ${(r[0].bytes / 1048576).toFixed(2)} MiB; first screen after ` +
                r.map((x) => Math.round(x.ms)).join(", ") + " ms");
} finally {
  await browser.close();
  for (const s of running) s.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
