// The browser game in WebKit (the engine of Safari on iPhones and iPads), through WebKitGTK's
// WebDriver: the browser's own Back, which skips history entries a page pushed before the player
// pressed anything, and a first visit that downloads each file once.
import assert from "node:assert/strict";
import { env, kAt, kSeed, parseState } from "./harness.mjs";
import { launchWebKit } from "./webdriver.mjs";

export const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// The game on a WebKit page: its state, and clicks at logical 960 x 640 points.
class WebKitGame {
  constructor(browser) {
    this.browser = browser;
  }

  async state() {
    const text = await this.browser.run(
      "return window.Module && Module.started ? Module.ccall('vk_debug_state', 'string', [], []) : ''",
    );
    return parseState(text || "");
  }

  // Polls the page until check passes; the message says what was awaited.
  async until(what, check, timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const last = await this.state();
      if (last.screen && check(last)) return last;
      if (Date.now() > deadline) throw new Error(`WebKit: timed out waiting for ${what}; screen ${last.screen}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async pageUntil(what, script, timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.browser.run(script);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`WebKit: timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async click([x, y]) {
    const box = await this.browser.run(
      "const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height];",
    );
    const s = Math.min(box[2] / 960, box[3] / 640);
    await this.browser.click(box[0] + (box[2] - 960 * s) / 2 + x * s, box[1] + (box[3] - 640 * s) / 2 + y * s);
  }
}

// A WebKit browser of its own (a fresh, private profile) for one test.
async function withWebKit(fn) {
  const browser = await launchWebKit();
  try {
    await fn(browser, new WebKitGame(browser));
  } finally {
    await browser.close();
  }
}

test("WebKit: the browser's Back is the game's Back key after the first click, and ends the game on the title screen", () =>
  withWebKit(async (browser, game) => {
    const url = env.server.url + `?seed=${kSeed}`;
    await browser.goto("about:blank"); // the page the player came from
    await browser.goto(url);
    await game.until("the title screen", (s) => s.screen === "GameStart");
    await game.click(kAt.Go);
    await game.until("the game screen", (s) => s.screen === "ClassicRoom");

    await browser.back();
    await game.until("Back to the title screen", (s) => s.screen === "GameStart");
    assert.equal(await browser.url(), url, "still on the game's page");

    // Back on the title screen ends the game, as natively; the page stays with its goodbye.
    await browser.back();
    await game.pageUntil("the goodbye card", "return !document.getElementById('stopped').hidden");
    assert.equal(await browser.url(), url, "the page stays after the game ended");
  }));

test("WebKit: a first visit downloads each file once, the page, its icons, the music and the offline cache included", () =>
  withWebKit(async (browser, game) => {
    const before = env.server.served().length;
    const bytesBefore = env.server.bytesSent();
    const musicBefore = env.server.bodyBytes(/BackgroundMusic/);
    await browser.goto(env.server.url + `?seed=${kSeed}`);
    await game.until("the title screen", (s) => s.screen === "GameStart");
    // Installed for offline play: the service worker's cache holds every file of the build, and
    // the title's music track, fetched after the first frame.
    await game.pageUntil(
      "the service worker's cache, the music in it",
      `const build = window.velmoraBuild;
       caches.open("velmora-keno-" + build.id).then((c) => c.keys()).then((k) => (window.vkCached = k.map((r) => r.url)));
       return navigator.serviceWorker.controller && (Module.vkMusicFetched || []).length > 0 && window.vkCached &&
         window.vkCached.length >= build.offline.length + Module.vkMusicFetched.length;`,
    );
    // The page settles: whatever else a controlled page asks for would come now.
    await game.until("frames after the install", (s) => s.frame > 60);
    const served = env.server.served().slice(before);
    const counts = {};
    for (const name of served) counts[name] = (counts[name] || 0) + 1;
    const twice = Object.entries(counts).filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], `each file once, not:\n${served.join("\n")}`);
    const program = served.filter((name) => /^\/velmora-keno\.[0-9a-f]+\.(js|wasm|data)$/.test(name));
    assert.equal(program.length, 3, `the program's three files:\n${served.join("\n")}`);
    assert.ok(served.includes("/"), "the page");
    assert.ok(served.some((name) => /BackgroundMusic/.test(name)), `the music track:\n${served.join("\n")}`);
    // Every engine's first visit within 1.6 MB, the music (fetched after the first frame) aside.
    const bytes = env.server.bytesSent() - bytesBefore - (env.server.bodyBytes(/BackgroundMusic/) - musicBefore);
    assert.ok(bytes <= 1.6e6, `WebKit's first visit took ${bytes} bytes`);
  }));
