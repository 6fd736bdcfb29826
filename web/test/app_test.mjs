// The browser game as a phone's app: sound from the first tap, installing, offline play and a new
// build, the portrait card, Back, PLAY AGAIN, one game per profile, and the server that serves it.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, appendFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { makeSite } from "../make_site.mjs";
import { Game, env, kAt, kSeed, openGame, playRound, reload, shoot, waitInPage } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const tests = [];
const test = (name, fn) => tests.push({ name, fn });

const kPhone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kLandscape = { width: 844, height: 390 };
const kPortrait = { width: 390, height: 844 };

// The HTML standard's activation rule, kept by the page's init script: only keydown, mousedown,
// a pointerup that is not a mouse's and touchend grant the right to start audio, for a few
// seconds; touchstart never does. Automated Chromium grants it to synthetic touches already at
// touchstart, so the rule is kept here rather than read from navigator.userActivation.
const kActivationRule = () => {
  const kWindowMs = 5000;
  let grantedAt = -Infinity;
  const grant = (e) => {
    if (e.type === "pointerup" && e.pointerType === "mouse") return;
    grantedAt = performance.now();
  };
  for (const type of ["keydown", "mousedown", "pointerup", "touchend"])
    window.addEventListener(type, grant, { capture: true });
  const active = () => performance.now() - grantedAt < kWindowMs;
  const Base = window.AudioContext;
  const resume = Base.prototype.resume;
  Base.prototype.resume = function () {
    return active() ? resume.call(this) : Promise.resolve(); // refused: it stays suspended
  };
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      if (!active()) this.suspend();
    }
  };
  window.webkitAudioContext = window.AudioContext;
};

const audioState = (page) =>
  page.evaluate(() => {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? { state: ctx.state, time: ctx.currentTime } : null;
  });

// Audio that runs, and the title screen's music on the mixer, its clock moving.
async function expectSoundRunning(page, game) {
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 10000 });
  const { time } = await audioState(page);
  await page.waitForFunction((t) => Module.SDL2.audioContext.currentTime > t + 0.05, time, { timeout: 10000 });
  // The track is fetched after the first frame, so it joins the mixer a moment later.
  await game.until("the title screen's music on the mixer", (s) => s.track === "BackgroundMusic1");
}

test("sound starts at the first tap on a touch-only phone, and at the first click on a desktop", async () => {
  for (const [what, options, press] of [
    ["a tap", { viewport: kLandscape, ...kPhone }, (game) => game.tap([480, 40])],
    ["a click", { viewport: { width: 1200, height: 700 } }, (game) => game.click([480, 40])],
  ]) {
    const context = await env.browser.newContext(options);
    await context.addInitScript(kActivationRule);
    const page = await context.newPage();
    const game = new Game(page);
    await page.goto(env.server.url + "?seed=11");
    await game.until("the title screen", (s) => s.screen === "GameStart");
    // The game opens its sound once its first frame is on screen.
    const before = await waitInPage(page, "the game's audio context", () => {
      const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? { state: ctx.state } : null;
    });
    assert.equal(before.state, "suspended", `no sound before ${what}`);
    await press(game);
    try {
      await expectSoundRunning(page, game);
    } catch (e) {
      throw new Error(`after ${what}: ${e.message} (audio ${JSON.stringify(await audioState(page))})`);
    }
    await context.close();
  }
});

// The size a PNG says it has.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), "PNG", "a PNG file");
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test("installable: the manifest, its icons and the page's links to them", async () => {
  const { context, page } = await openGame();
  const href = await page.locator('link[rel="manifest"]').getAttribute("href");
  const response = await page.request.get(new URL(href, env.server.url).href);
  assert.equal(response.status(), 200);
  assert.match(response.headers()["content-type"], /application\/manifest\+json/);
  const manifest = await response.json();
  assert.equal(manifest.name, "Velmora Keno");
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
  assert.equal(new URL(manifest.start_url, env.server.url).href, env.server.url);
  const pngs = {};
  for (const icon of manifest.icons.filter((i) => i.type === "image/png")) {
    const r = await page.request.get(new URL(icon.src, env.server.url).href);
    assert.equal(r.status(), 200, icon.src);
    const [w, h] = pngSize(await r.body());
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    for (const purpose of icon.purpose.split(" ")) pngs[`${purpose} ${icon.sizes}`] = true;
  }
  for (const need of ["any 192x192", "any 512x512", "maskable 512x512"]) assert.ok(pngs[need], `an icon for ${need}`);
  const touch = await page.locator('link[rel="apple-touch-icon"]').getAttribute("href");
  const [w, h] = pngSize(await (await page.request.get(new URL(touch, env.server.url).href)).body());
  assert.equal(w, h);
  assert.ok(w >= 180, `apple-touch-icon is ${w} px`);
  await context.close();
});

// Resolves once the page's service worker is active and holds the page's own build.
async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitInPage(page, "the worker's cache of this build", async () => {
    const names = await caches.keys();
    const r = await navigator.serviceWorker.getRegistration();
    return names.includes("velmora-keno-" + Module.buildId) && r && r.active && r.active.state === "activated";
  });
}

test("offline after one visit: a reload reaches the title screen and plays a game", async () => {
  const { context, page, game } = await openGame({ viewport: kLandscape, ...kPhone });
  await waitForWorker(page);
  const state = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state));
  assert.equal(state, "activated");
  await context.setOffline(true);
  try {
    await reload(page);
    await game.until("the title screen offline", (s) => s.screen === "GameStart");
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "served by the worker");
    // The music was not installed with the app, but the worker kept it when the game fetched it.
    await game.until("the music offline", (s) => s.track === "BackgroundMusic1");
    const settled = await playRound(game, [3, 17, 28, 42, 66], (p) => game.tap(p));
    assert.equal(settled.wins + settled.losses, 1, "a whole game played offline");
    shoot("offline.png", await page.screenshot());
  } finally {
    await context.setOffline(false);
  }
  await context.close();
});

test("a new build replaces the old one at the next visit, and plays offline", async () => {
  const { context, page, game } = await openGame();
  await waitForWorker(page);
  const first = await page.evaluate(() => Module.buildId);
  // A second build: the same program with its loader changed by one comment.
  const work = mkdtempSync(path.join(tmpdir(), "velmora-keno-build-"));
  const oldRoot = env.server.root;
  try {
    const build = path.resolve(env.siteDir, "..");
    cpSync(path.join(build, "program"), path.join(work, "program"), { recursive: true });
    appendFileSync(path.join(work, "program", "velmora-keno.js"), "\n// the second build\n");
    const second = await makeSite(path.join(work, "program"), path.join(build, "icons"), path.join(work, "site"));
    assert.notEqual(second.id, first);
    env.server.root = path.join(work, "site");

    await reload(page);
    await game.until("the title screen of the new build", (s) => s.screen === "GameStart");
    assert.equal(await page.evaluate(() => Module.buildId), second.id, "the new build runs at once");
    await waitInPage(
      page,
      "the new build's cache alone",
      async (id) => {
        const names = (await caches.keys()).filter((n) => n.startsWith("velmora-keno-"));
        const r = await navigator.serviceWorker.getRegistration();
        return names.length === 1 && names[0] === "velmora-keno-" + id && r.active && r.active.state === "activated";
      },
      second.id,
    );
    await context.setOffline(true);
    await reload(page);
    await game.until("the new build's title screen offline", (s) => s.screen === "GameStart");
    assert.equal(await page.evaluate(() => Module.buildId), second.id);
    await context.setOffline(false);
  } finally {
    env.server.root = oldRoot;
    rmSync(work, { recursive: true, force: true });
  }
  await context.close();
});

test("a phone held upright shows the turn card and pauses; sideways it plays; Back is the Back key", async () => {
  const context = await env.browser.newContext({ viewport: kPortrait, ...kPhone });
  await context.addInitScript(() => {
    window.fullscreenAsked = 0;
    Element.prototype.requestFullscreen = function () {
      ++window.fullscreenAsked;
      return Promise.resolve();
    };
  });
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(env.server.url + "?seed=11");
  await game.until("the game under the card", (s) => s.screen === "GameStart");
  await page.locator("#turn").waitFor({ state: "visible" });
  assert.match(await page.locator("#turn").textContent(), /Turn your phone/);
  const paused = await game.until("the pause", (s) => s.paused === 1);
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  for (let i = 0; i < 10; ++i) await frames();
  assert.equal((await game.state()).frame, paused.frame, "no game frames under the card");
  shoot("portrait.png", await page.screenshot());

  await page.setViewportSize(kLandscape);
  await page.locator("#turn").waitFor({ state: "hidden" });
  await game.until("frames again", (s) => s.paused === 0 && s.frame > paused.frame + 10);

  await game.tap(kAt.Go);
  await game.until("the game screen", (s) => s.screen === "ClassicRoom");
  assert.equal(await page.evaluate(() => window.fullscreenAsked), 1, "the first tap asks for fullscreen");
  await page.goBack();
  await game.until("Back to the title screen", (s) => s.screen === "GameStart");
  assert.equal(await page.evaluate(() => window.fullscreenAsked), 1, "and only the first");

  // Back on the title screen ends the game: the goodbye card, and PLAY AGAIN restarts it.
  const ended = (await game.state()).frame;
  await page.goBack();
  await page.locator("#stopped").waitFor({ state: "visible", timeout: 10000 });
  assert.match(await page.locator("#reason").textContent(), /Thanks for playing/);
  assert.equal(new URL(page.url()).origin + "/", env.server.url, "still on the game's page");
  await page.getByRole("button", { name: "PLAY AGAIN" }).tap();
  const again = await game.until("the title screen again", (s) => s.screen === "GameStart");
  assert.ok(again.frame < ended, "a new game, counting its frames afresh");
  await page.goBack();
  await page.locator("#stopped").waitFor({ state: "visible", timeout: 10000 });
  await context.close();
});

test("a first visit made upright: the title behind the turn card, installed for offline play, the music kept", async () => {
  const context = await env.browser.newContext({ viewport: kPortrait, ...kPhone });
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(env.server.url + `?seed=${kSeed}`);
  await page.locator("#turn").waitFor({ state: "visible" });
  const paused = await game.until("the title drawn, then paused under the card", (s) => s.paused === 1 && s.frame >= 1);
  assert.equal(paused.screen, "GameStart");
  await waitForWorker(page);
  await game.until("the title's music fetched and on the mixer, paused", (s) => s.track === "BackgroundMusic1");
  assert.equal((await game.state()).frame, paused.frame, "still paused");
  // The title is on the canvas behind the card: with the card taken away, the screen is not black.
  await page.locator("#turn").evaluate((card) => (card.style.visibility = "hidden"));
  const png = await page.screenshot();
  shoot("portrait-behind-card.png", png);
  const lit = await game.colours(png, [[480, 120], [480, 320], [480, 520]]);
  assert.ok(lit.some((c) => Math.max(...c) > 40), `the title behind the card: ${JSON.stringify(lit)}`);
  await page.locator("#turn").evaluate((card) => (card.style.visibility = ""));
  const cached = await page.evaluate(async () => {
    const cache = await caches.open("velmora-keno-" + Module.buildId);
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const url of await page.evaluate(() => Module.vkMusicFetched))
    assert.ok(cached.includes(new URL(url, env.server.url).pathname), `the track ${url} kept offline: ${cached}`);

  // Offline, still upright: the page and the game come from the worker.
  await context.setOffline(true);
  try {
    await reload(page);
    await page.locator("#turn").waitFor({ state: "visible" });
    const again = await game.until("the title offline, under the card", (s) => s.paused === 1 && s.frame >= 1);
    assert.equal(again.screen, "GameStart");
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "served by the worker");
  } finally {
    await context.setOffline(false);
  }
  await context.close();
});

// Storage that will not keep the save, as browsers refuse it: each installed before the page runs,
// counting its refusals in window.vkRefused.
const kNotKept = "This browser is not keeping Velmora Keno's progress";
const kStorageRefusals = {
  "IndexedDB blocked (its getter throws)": () => {
    Object.defineProperty(window, "indexedDB", {
      configurable: true,
      get() {
        ++window.vkRefused;
        throw new DOMException("The operation is insecure.", "SecurityError");
      },
    });
  },
  "IndexedDB's open() failing": () => {
    IDBFactory.prototype.open = function () {
      ++window.vkRefused;
      const request = { error: new DOMException("storage refused", "InvalidStateError") };
      setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }), 0);
      return request;
    };
  },
  "a full store (put throws QuotaExceededError)": () => {
    IDBObjectStore.prototype.put = function () {
      ++window.vkRefused;
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  },
  "a write aborted as it commits": () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      ++window.vkRefused;
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  },
};

test("storage that keeps nothing: the player is told once, on screen and aloud, the game plays, each write tries again", async () => {
  for (const [what, refuse] of Object.entries(kStorageRefusals)) {
    const context = await env.browser.newContext({ viewport: { width: 1200, height: 700 } });
    await context.addInitScript(() => {
      window.vkRefused = 0;
      window.heard = [];
      document.addEventListener("DOMContentLoaded", () => {
        const said = document.getElementById("said");
        new MutationObserver(() => window.heard.push(said.textContent.trim())).observe(said, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      });
    });
    await context.addInitScript(refuse);
    const page = await context.newPage();
    const game = new Game(page);
    try {
      await page.goto(env.server.url + `?seed=${kSeed}`);
      await game.until("the title screen", (s) => s.screen === "GameStart");
      await page.locator("#unkept").waitFor({ state: "visible", timeout: 10000 });
      assert.match(await page.locator("#unkept").textContent(), new RegExp(kNotKept));
      await waitInPage(page, "the notice heard", (t) => window.heard.some((h) => h.startsWith(t)), kNotKept);
      const refused = await page.evaluate(() => window.vkRefused);
      assert.ok(refused >= 1, "the storage was asked");
      // The game plays on, and its next write asks the storage again.
      await game.click(kAt.Play);
      await game.until("the statistics screen's grant", (s) => s.screen === "StatsRoom" && s.credit === 100);
      await game.until("the write over, not left waiting", (s) => s.saving === 0);
      await waitInPage(page, "the storage asked again", (n) => window.vkRefused > n, refused);
      await game.until("the write over, not left waiting", (s) => s.saving === 0);
      const told = await page.evaluate((t) => window.heard.filter((h) => h.startsWith(t)).length, kNotKept);
      assert.equal(told, 1, "told once");
    } catch (e) {
      throw new Error(`${what}: ${e.message}`);
    } finally {
      await context.close();
    }
  }
});

test("a second tab of the game waits with a notice and takes over when the first closes", async () => {
  const { context, page, game } = await openGame();
  const second = await context.newPage();
  await second.goto(env.server.url + "?seed=11");
  await second.locator("#busy").waitFor({ state: "visible" });
  assert.match(await second.locator("#busy").textContent(), /Velmora Keno is already open in another tab/);
  // The first tab plays on meanwhile, and the second has not started a game.
  const at = (await game.state()).frame;
  await game.until("the first tab's frames", (s) => s.frame > at + 30);
  assert.deepEqual(
    await second.evaluate(() => [Boolean(window.Module && Module.launching), Boolean(window.Module && Module.started)]),
    [false, false],
    "no game in the second tab",
  );
  await page.close();
  const other = new Game(second);
  await other.until("the second tab's game", (s) => s.screen === "GameStart");
  assert.equal(await second.locator("#busy").isVisible(), false);
  await context.close();
});

// A raw request, without the decoding fetch does: status, headers, body bytes.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { headers }, (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      })
      .on("error", reject);
  });
}

test("the server: compressed files, validators, content-named files kept, a taken port named", async () => {
  const page = await get(env.server.url);
  assert.equal(page.status, 200);
  assert.equal(page.headers["cache-control"], "no-cache");
  assert.ok(page.headers.etag && page.headers["last-modified"]);
  const again = await get(env.server.url, { "If-None-Match": page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);

  const html = page.body.toString();
  const wasm = /"velmora-keno\.wasm":"([^"]+)"/.exec(html)[1];
  const whole = readFileSync(path.join(env.siteDir, wasm));
  for (const [accept, coding, decode] of [
    ["br", "br", zlib.brotliDecompressSync],
    ["gzip, deflate", "gzip", zlib.gunzipSync],
    ["identity", undefined, (b) => b],
  ]) {
    const r = await get(env.server.url + wasm, { "Accept-Encoding": accept });
    assert.equal(r.status, 200);
    assert.equal(r.headers["content-encoding"], coding, accept);
    assert.equal(r.headers["content-type"], "application/wasm");
    assert.match(r.headers["cache-control"], /max-age=31536000/);
    assert.ok(decode(r.body).equals(whole), `the ${accept} body is the file`);
    if (coding) assert.ok(r.body.length < whole.length / 2, `${coding} is ${r.body.length} of ${whole.length} bytes`);
  }

  const taken = await new Promise((resolve) => {
    execFile(
      process.execPath,
      [path.join(here, "../serve.mjs"), env.siteDir, "--port", String(env.server.port)],
      { timeout: 10000 },
      (error, stdout, stderr) => resolve({ code: error ? error.code : 0, stderr }),
    );
  });
  assert.equal(taken.code, 1);
  assert.match(taken.stderr, new RegExp(`port ${env.server.port} on 127\\.0\\.0\\.1 is taken`));
  assert.doesNotMatch(taken.stderr, /at .*\(node:/, "no stack trace");
});
