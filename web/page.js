// The page around the game: checks that the browser can run it, shows the loading bar,
// decodes the pictures, the font and the sounds from the packed assets, keeps the save folder
// in IndexedDB, and starts the program with the address's options:
//   ?seed=N            a seeded run, as --seed N
//   ?scene=NAME        starts on that screen, as --scene NAME
//   ?script=NAME       plays the packed script scripts/NAME (as --script), in frames of
//                      exactly 1/60 s; its dump lines are lines of the console
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);

  function problem(text) {
    $("loading").classList.add("hidden");
    $("problem").textContent = text;
    $("problem-cover").classList.remove("hidden");
    console.error("bonewild: " + text);
  }

  // The game needs WebAssembly and a canvas to draw on (its 2D drawing: WebGL is not used).
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    problem("This browser cannot run Bonewild: it has no WebAssembly. " +
            "Try a recent Chrome, Firefox or Safari.");
    return;
  }
  const canvas = $("canvas");
  const ctx = canvas.getContext("2d", { alpha: false });
  if (!ctx || typeof createImageBitmap !== "function") {
    problem("This browser cannot run Bonewild: it cannot draw on a canvas. " +
            "Try a recent Chrome, Firefox or Safari.");
    return;
  }

  const params = new URLSearchParams(location.search);
  const args = ["--data-dir", "/save/bonewild"];
  const seed = params.get("seed");
  if (seed !== null) args.push("--seed", seed);
  const scene = params.get("scene");
  if (scene !== null) {
    if (!/^[A-Za-z_]+$/.test(scene)) {
      problem("The screen name '" + scene + "' is not a screen's name.");
      return;
    }
    args.push("--scene", scene);
  }
  const script = params.get("script");
  if (script !== null) {
    if (!/^[A-Za-z0-9_.-]+$/.test(script)) {
      problem("The script name '" + script + "' is not a plain file name.");
      return;
    }
    args.push("--script", "/scripts/" + script);
  }

  // What the canvas draws with: decoded pictures by file name, tinted copies made once.
  const bw = {
    ctx, byName: new Map(), pics: [], tints: new Map(), clipped: false,
    adopt(name, id) {
      const img = bw.byName.get(name);
      if (!img) return false;
      bw.pics[id] = img;
      return true;
    },
    tinted(id, r, g, b) {
      const key = id * 16777216 + r * 65536 + g * 256 + b;
      let t = bw.tints.get(key);
      if (t) return t;
      const img = bw.pics[id];
      if (!img) return null;
      // Colour factors as the desktop applies them: each channel times the colour, the
      // picture's own transparency kept.
      t = new OffscreenCanvas(img.width, img.height);
      const c = t.getContext("2d");
      c.drawImage(img, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
      c.fillRect(0, 0, img.width, img.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(img, 0, 0);
      if (bw.tints.size > 512) bw.tints.clear();  // a flash of many colours does not pile up
      bw.tints.set(key, t);
      return t;
    },
  };

  // Sound: the context starts on the first touch, key or click, as browsers require.
  const AudioCtx = window.AudioContext || window.webkitAudioContext;
  const audio = {
    ctx: AudioCtx ? new AudioCtx() : null, sounds: new Map(), tracks: new Map(),
    voices: new Map(), track: null, wanted: "", musicVolume: 1, held: false,
    ok() { return audio.ctx !== null; },
    running() { return audio.ctx && audio.ctx.state === "running"; },
    play(name) {
      const buf = audio.sounds.get(name);
      if (!buf || !audio.running()) return;
      audio.stop(name);
      const src = audio.ctx.createBufferSource();
      src.buffer = buf;
      src.connect(audio.effects);
      src.onended = () => { if (audio.voices.get(name) === src) audio.voices.delete(name); };
      audio.voices.set(name, src);
      src.start();
    },
    stop(name) {
      const src = audio.voices.get(name);
      if (src) { audio.voices.delete(name); try { src.stop(); } catch (e) { /* ended */ } }
    },
    playing(name) { return audio.voices.has(name); },
    music(name) {
      audio.wanted = name;
      const old = audio.track;
      if (old) {
        // The old track fades out while the new one fades in.
        const t = audio.ctx.currentTime;
        old.gain.gain.setValueAtTime(old.gain.gain.value, t);
        old.gain.gain.linearRampToValueAtTime(0, t + 0.5);
        old.src.stop(t + 0.5);
        audio.track = null;
      }
      audio.loadTrack(name).then((buf) => {
        if (!buf || audio.wanted !== name || audio.track) return;
        const gain = audio.ctx.createGain();
        gain.connect(audio.musicGain);
        const src = audio.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = true;
        src.connect(gain);
        const t = audio.ctx.currentTime;
        gain.gain.setValueAtTime(0, t);
        gain.gain.linearRampToValueAtTime(1, t + 0.5);
        src.start();
        audio.track = { src, gain };
      });
    },
    loadTrack(name) {
      if (!audio.tracks.has(name))
        audio.tracks.set(name, decode("/assets/music/" + name + ".wav"));
      return audio.tracks.get(name);
    },
    holdMusic(held) { audio.held = held; audio.applyVolumes(); },
    volumes(music, effects) {
      audio.musicVolume = music;
      audio.effects.gain.value = effects;
      audio.applyVolumes();
    },
    applyVolumes() { audio.musicGain.gain.value = audio.held ? 0 : audio.musicVolume; },
    pause(paused) {
      if (!audio.ctx) return;
      if (paused) audio.ctx.suspend(); else if (audio.woken) audio.ctx.resume();
    },
    woken: false,
  };
  function decode(path) {
    let bytes;
    try { bytes = Module.FS.readFile(path); } catch (e) {
      console.error("bonewild: no sound " + path);
      return Promise.resolve(null);
    }
    return audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
      .catch(() => { console.error("bonewild: sound " + path + " cannot be decoded"); return null; });
  }
  if (audio.ctx) {
    audio.effects = audio.ctx.createGain();
    audio.effects.connect(audio.ctx.destination);
    audio.musicGain = audio.ctx.createGain();
    audio.musicGain.connect(audio.ctx.destination);
    const wake = () => {
      audio.woken = true;
      if (document.visibilityState === "visible") audio.ctx.resume();
      if (audio.ctx.state === "running") for (const t of ["touchstart", "mousedown", "keydown"])
        window.removeEventListener(t, wake, true);
    };
    for (const t of ["touchstart", "mousedown", "keydown"]) window.addEventListener(t, wake, true);
  }

  // Touches are the game's: no scrolling, zooming or mouse presses made of them (the browser
  // refuses this for an event it has already begun to scroll with, so only where it may).
  for (const t of ["touchstart", "touchmove", "touchend"])
    canvas.addEventListener(t, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  // On a phone the first touch also asks for the whole screen.
  if (matchMedia("(pointer: coarse)").matches) {
    window.addEventListener("touchstart", function full() {
      window.removeEventListener("touchstart", full, true);
      const el = document.documentElement;
      if (el.requestFullscreen) el.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    }, true);
  }

  // The save folder lives in IndexedDB: read in before the game starts, written back after
  // every save (one copy at a time; a save during a copy is copied right after it).
  let flushing = false, again = false;
  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    Module.FS.syncfs(false, (err) => {
      flushing = false;
      if (err) console.error("bonewild: the save could not be kept in the browser's storage: " + err);
      else Module.bwFlushes = (Module.bwFlushes || 0) + 1;
      if (again) { again = false; flush(); }
    });
  }

  function walk(dir, out) {
    for (const name of Module.FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name;
      if (Module.FS.isDir(Module.FS.stat(path).mode)) walk(path, out); else out.push(path);
    }
    return out;
  }

  async function start() {
    const FS = Module.FS;
    const files = walk("/assets", []);
    $("status").textContent = "Preparing the pictures…";
    await Promise.all(files.filter((f) => f.endsWith(".png")).map(async (f) => {
      try {
        const img = await createImageBitmap(new Blob([FS.readFile(f)], { type: "image/png" }));
        bw.byName.set(f.slice("/assets/".length), img);
      } catch (e) { /* the canvas logs the picture it cannot draw */ }
    }));
    const font = FS.readFile("/assets/fonts/DejaVuSans.ttf");
    const face = new FontFace("BonewildSans", font.buffer.slice(font.byteOffset, font.byteOffset + font.length));
    document.fonts.add(await face.load());
    if (audio.ctx) for (const f of files.filter((f) => f.startsWith("/assets/sounds/") && f.endsWith(".wav"))) {
      const name = f.slice("/assets/sounds/".length, -".wav".length);
      decode(f).then((buf) => { if (buf) audio.sounds.set(name, buf); });
    }
    $("loading").classList.add("hidden");
    Module.bwStarted = performance.now();
    console.log("bonewild: started in " + Math.round(Module.bwStarted) + " ms");
    Module.callMain(args);
    // A program that stopped at start-up (a bad option, a broken layout) says why in the
    // console; the page says that it stopped.
    setTimeout(() => {
      if (Module.bwFrames === undefined && document.visibilityState === "visible")
        problem("Bonewild could not start: the browser's console says why.");
    }, 3000);
  }

  window.Module = {
    canvas, bw, bwAudio: audio, bwFlush: flush, bwFlushes: 0, bwDone: false,
    bwFinished(frames) { Module.bwDone = true; console.log("bonewild: finished after " + frames + " frames"); },
    noInitialRun: true,
    print: (text) => console.log(text),
    // The game's own log: its errors as errors, the rest as plain lines.
    printErr: (text) => (text.startsWith("[info]") ? console.log(text) : console.error(text)),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      // (Sent compressed, the bytes counted may pass the total announced.)
      if (m) $("fill").style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) $("status").textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir("/save");
      FS.mount(FS.filesystems.IDBFS, {}, "/save");
      Module.addRunDependency("bonewild-save");
      FS.syncfs(true, (err) => {
        if (err) console.error("bonewild: the browser's storage cannot be read: " + err);
        Module.removeRunDependency("bonewild-save");
      });
    }],
    onRuntimeInitialized() {
      start().catch((e) => problem("Bonewild could not start: " + e));
    },
    onAbort(what) { problem("Bonewild stopped: " + what); },
  };
  const s = document.createElement("script");
  s.src = "bonewild.js";
  s.onerror = () => problem("The game's files could not be loaded.");
  document.body.appendChild(s);
})();
