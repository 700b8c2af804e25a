// Figures for docs/PERFORMANCE.md, not a test: in one run, the busy jungle (web/scripts/
// jungle.script) in the page and in the native headless program, and drawing many sprites on
// Canvas 2D against WebGL 2 in the same headless Chromium.
//   node tests/web/frame_time.mjs          (after scripts/web --build-only)
//   node tests/web/frame_time.mjs --profile
//       also samples the page's jungle with Chromium's profiler and prints the functions that
//       spent the most (a build with -DBONEWILD_WEB_PROFILING=ON names the program's own)
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.BONEWILD_WEB_BUILD || path.join(root, "build-web");
const native = process.env.BONEWILD_NATIVE || path.join(root, "build/bonewild");
const port = 8000 + Math.floor(Math.random() * 900);

// The native tick, timed as the page times it (after its first 120 frames): the whole run less
// the same run cut at its second second, over the frames between.
function nativeTick() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "bonewild-frame-"));
  const quick = path.join(work, "start.script");
  const jungle = fs.readFileSync(path.join(root, "web/scripts/jungle.script"), "utf8").split("\n");
  fs.writeFileSync(quick, jungle.filter((l) => /^at (0|1) /.test(l)).join("\n") + "\nat 2 quit\n");
  const time = (script) => {
    let best = Infinity;
    for (let i = 0; i < 7; ++i) {
      const d = path.join(work, "d" + i);
      const t = process.hrtime.bigint();
      spawnSync(native, ["--headless", "--seed", "7", "--scene", "World_Jungle", "--data-dir", d,
                         "--script", script], { cwd: work });
      best = Math.min(best, Number(process.hrtime.bigint() - t) / 1e6);
      fs.rmSync(d, { recursive: true, force: true });
    }
    return best;
  };
  const full = time(path.join(root, "web/scripts/jungle.script")), start = time(quick);
  fs.rmSync(work, { recursive: true, force: true });
  return (full - start) / (595 - 120);
}

const server = spawn(path.join(root, "scripts/web-serve"),
                     ["--quiet", "--bind", "127.0.0.1", "--directory", webDir, String(port)],
                     { stdio: "ignore" });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bonewild-chromium-"));
const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--disable-quic", "--user-data-dir=" + profile];
if (process.getuid?.() === 0) args.push("--no-sandbox");
await new Promise((r) => setTimeout(r, 500));
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args, ignoreDefaultArgs: ["--headless"] });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  const profiling = process.argv.includes("--profile");
  const cdp = profiling ? await page.createCDPSession() : null;
  if (cdp) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await cdp.send("Profiler.start");
  }
  await page.goto(`http://127.0.0.1:${port}/?seed=7&scene=World_Jungle&script=jungle.script`);
  await page.waitForFunction(() => window.Module && Module.bwDone, { timeout: 120000 });
  if (cdp) {
    const { profile } = await cdp.send("Profiler.stop");
    // Self time by function over the samples, in the whole page and in the tick alone (the
    // calls under Tree::frame).
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parent = new Map();
    for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
    const name = (n) => {
      const f = n.callFrame;
      return (f.functionName || `(${f.url.split("/").pop() || "anonymous"})`).replace(/\(.*$/, "");
    };
    const inTick = (id) => {
      for (let at = id; at !== undefined; at = parent.get(at))
        if (name(byId.get(at)).endsWith("Tree::frame")) return true;
      return false;
    };
    const all = new Map(), tick = new Map();
    profile.samples.forEach((id, i) => {
      const ms = (profile.timeDeltas[i] || 0) / 1000, n = name(byId.get(id));
      all.set(n, (all.get(n) || 0) + ms);
      if (inTick(id)) tick.set(n, (tick.get(n) || 0) + ms);
    });
    for (const [what, self] of [["the page", all], ["the tick", tick]]) {
      const total = [...self.values()].reduce((a, b) => a + b, 0);
      console.log(`profile of ${what}: ${total.toFixed(0)} ms sampled; the most self time:`);
      for (const [n, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 20))
        console.log(`  ${ms.toFixed(1).padStart(8)} ms ${(100 * ms / total).toFixed(1).padStart(5)} %  ${n.slice(0, 110)}`);
    }
  }
  const ran = lines.find((l) => l.includes("frames in the page"));
  const m = /([\d.]+) ms a tick, ([\d.]+) ms a picture/.exec(ran);
  const tick = Number(m[1]), picture = Number(m[2]), nat = nativeTick();
  console.log(`busy jungle in the page: ${tick.toFixed(3)} ms a tick, ${picture.toFixed(3)} ms a picture, ` +
              `${(tick + picture).toFixed(2)} ms a frame`);
  console.log(`native headless tick: ${nat.toFixed(3)} ms; page / native: ${(tick / nat).toFixed(2)}`);

  // 800 sprites of 32 x 32 from one picture, scaled 2x, each frame, both ways.
  const sprites = await page.evaluate(async () => {
    const N = 800, FRAMES = 60, W = 1280, H = 720;
    const src = new OffscreenCanvas(32, 32);
    const sc = src.getContext("2d");
    sc.fillStyle = "#3a6"; sc.fillRect(4, 4, 24, 24);
    const bmp = await createImageBitmap(src);
    const place = (i, f) => [((i * 37 + f * 3) % (W - 64)), ((i * 53 + f * 2) % (H - 64))];
    const c2 = new OffscreenCanvas(W, H).getContext("2d");
    c2.imageSmoothingEnabled = false;
    let t = performance.now();
    for (let f = 0; f < FRAMES; ++f) {
      c2.fillRect(0, 0, W, H);
      for (let i = 0; i < N; ++i) { const [x, y] = place(i, f); c2.drawImage(bmp, 0, 0, 32, 32, x, y, 64, 64); }
      c2.getImageData(0, 0, 1, 1);
    }
    const canvas2d = (performance.now() - t) / FRAMES;
    const gl = new OffscreenCanvas(W, H).getContext("webgl2");
    if (!gl) return { canvas2d, webgl2: null };
    const sh = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
    const prog = gl.createProgram();
    gl.attachShader(prog, sh(gl.VERTEX_SHADER, `#version 300 es
      in vec2 corner; in vec2 at; uniform vec2 size; out vec2 uv;
      void main() { uv = corner; vec2 p = (at + corner * 64.0) / size * 2.0 - 1.0; gl_Position = vec4(p.x, -p.y, 0, 1); }`));
    gl.attachShader(prog, sh(gl.FRAGMENT_SHADER, `#version 300 es
      precision mediump float; in vec2 uv; uniform sampler2D pic; out vec4 color;
      void main() { color = texture(pic, uv); }`));
    gl.linkProgram(prog); gl.useProgram(prog);
    const quad = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, quad);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    const cl = gl.getAttribLocation(prog, "corner"); gl.enableVertexAttribArray(cl);
    gl.vertexAttribPointer(cl, 2, gl.FLOAT, false, 0, 0);
    const inst = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, inst);
    const al = gl.getAttribLocation(prog, "at"); gl.enableVertexAttribArray(al);
    gl.vertexAttribPointer(al, 2, gl.FLOAT, false, 0, 0); gl.vertexAttribDivisor(al, 1);
    const tex = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, tex);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bmp);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.uniform2f(gl.getUniformLocation(prog, "size"), W, H);
    gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    const pos = new Float32Array(N * 2), px = new Uint8Array(4);
    t = performance.now();
    for (let f = 0; f < FRAMES; ++f) {
      for (let i = 0; i < N; ++i) { const [x, y] = place(i, f); pos[2 * i] = x; pos[2 * i + 1] = y; }
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.bufferData(gl.ARRAY_BUFFER, pos, gl.DYNAMIC_DRAW);
      gl.drawArraysInstanced(gl.TRIANGLE_STRIP, 0, 4, N);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
    }
    return { canvas2d, webgl2: (performance.now() - t) / FRAMES, renderer: gl.getParameter(gl.RENDERER) };
  });
  console.log(`800 sprites a frame: Canvas 2D ${sprites.canvas2d.toFixed(2)} ms, WebGL 2 ` +
              (sprites.webgl2 === null ? "not available" : `${sprites.webgl2.toFixed(2)} ms (${sprites.renderer})`));
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
