// The browser test's tools: Chromium and Firefox, the page's game (its state, presses at logical points),
// and the pixels of a screenshot.
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { chromium, firefox } from "playwright-core";

// Where the objects the tests press stand: the centres of their image boxes, from the screen
// layout tables (src/screens/*.cpp) and the sprite sizes (src/presentation/catalogue.cpp).
export const kAt = {
  Go: [480, 262], // place<Go>(340, 220), sGo 280 x 84
  Play: [740, 262], // place<Play>(640, 232), sPlay 200 x 60
  Website: [860, 554], // place<Website>(780, 530), sWebsite 160 x 48
  Recall: [100, 554], // place<RecallEntry>(20, 530), sRecall 160 x 48
  Return: [480, 566], // place<Return>(400, 540), sReturn 160 x 52
  BetMax: [285, 607], // place<BetMax>(230, 582), sBetMax 110 x 50
  SpeedPick: [655, 607], // place<SpeedPick>(600, 582), sSpeedPick 110 x 50
  StartRoll: [825, 607], // place<StartRoll>(720, 582), sStartRoll 210 x 50
};

// A board cell's reference point (boardPoint in src/game/board.cpp); sCell is centred on it.
export function cellAt(k) {
  const column = (k - 1) % 10;
  const row = Math.floor((k - 1) / 10);
  return [304 + 65 * column, row < 4 ? 120 + 50 * row : 360 + 50 * (row - 4)];
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  throw new Error("no chromium on PATH (set CHROMIUM to its program)");
}

// Debian's Firefox ESR (or FIREFOX), driven through WebDriver BiDi, which it speaks itself.
export function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["firefox-esr", "firefox"]) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  throw new Error("no firefox-esr on PATH (set FIREFOX to its program)");
}

export function launchFirefox() {
  return firefox.launch({ channel: "moz-firefox", executablePath: findFirefox() });
}

// The browser's own autoplay policy stays: the sound tests keep the activation rule themselves.
export function launchBrowser() {
  return chromium.launch({ executablePath: findChromium() });
}

// The name=value lines of vk_debug_state as numbers where they are numbers.
export function parseState(text) {
  const out = {};
  for (const line of text.split("\n")) {
    const eq = line.indexOf("=");
    if (eq < 0) continue;
    const value = line.slice(eq + 1);
    out[line.slice(0, eq)] = value !== "" && !Number.isNaN(Number(value)) ? Number(value) : value;
  }
  return out;
}

// The game on one page: its state, and presses at logical 960 x 640 points.
export class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (e) => this.errors.push(String(e)));
  }

  // {} while there is no game, as while a reload replaces the page.
  async state() {
    try {
      const text = await this.page.evaluate(() =>
        window.Module && Module.started ? Module.ccall("vk_debug_state", "string", [], []) : "",
      );
      return parseState(text);
    } catch (e) {
      if (/Execution context was destroyed|navigat/i.test(String(e))) return {};
      throw e;
    }
  }

  // Waits until the game's state passes `test`; the message says what was awaited.
  async until(what, test, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    let last = {};
    for (;;) {
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors}`);
      last = await this.state();
      if (last.screen && test(last)) return last;
      if (Date.now() > deadline) {
        const brief = Object.entries(last).slice(0, 40).map(([k, v]) => `${k}=${v}`).join(" ");
        throw new Error(`timed out waiting for ${what}; state: ${brief}`);
      }
      await this.page.waitForTimeout(50);
    }
  }

  // Where a logical point is on the page: the screen is letterboxed into the canvas.
  async toPage([x, y]) {
    const box = await this.page.locator("#canvas").boundingBox();
    const s = Math.min(box.width / 960, box.height / 640);
    return [
      box.x + (box.width - 960 * s) / 2 + x * s,
      box.y + (box.height - 640 * s) / 2 + y * s,
    ];
  }

  async click(point) {
    const [x, y] = await this.toPage(point);
    await this.page.mouse.click(x, y);
  }

  async tap(point) {
    const [x, y] = await this.toPage(point);
    await this.page.touchscreen.tap(x, y);
  }

  // The average colour around each logical point of a screenshot, decoded by the browser itself.
  async colours(png, points) {
    const pixels = await Promise.all(points.map((p) => this.toPage(p)));
    const scale = await this.page.evaluate(() => devicePixelRatio);
    return this.page.evaluate(
      async ({ data, pixels, scale }) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext("2d");
        g.drawImage(bitmap, 0, 0);
        return pixels.map(([x, y]) => {
          const r = 2;
          const d = g.getImageData(Math.round(x * scale) - r, Math.round(y * scale) - r, 2 * r + 1, 2 * r + 1).data;
          const sum = [0, 0, 0];
          for (let i = 0; i < d.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += d[i + c];
          return sum.map((v) => v / (d.length / 4));
        });
      },
      { data: png.toString("base64"), pixels, scale },
    );
  }
}

export function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

export function mean(colours) {
  const sum = [0, 0, 0];
  for (const c of colours) for (let i = 0; i < 3; ++i) sum[i] += c[i];
  return sum.map((v) => v / Math.max(1, colours.length));
}

// Polls fn(arg) in the page until it resolves truthy, and returns that. Playwright's
// waitForFunction takes the promise of an async function for a truthy answer at once.
export async function waitInPage(page, what, fn, arg, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      const v = await page.evaluate(fn, arg);
      if (v) return v;
    } catch (e) {
      if (!/Execution context was destroyed|navigat/i.test(String(e))) throw e;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Reloads the page as a player would, and resolves once the new page has replaced the old one.
// Not page.reload(): a navigation the service worker answers after its network fetch failed is
// reported to Playwright as aborted, though the page it serves loads.
export async function reload(page, timeoutMs = 30000) {
  await page.evaluate(() => {
    window.vkOldPage = true;
    setTimeout(() => location.reload(), 0);
  });
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      if (await page.evaluate(() => !window.vkOldPage && document.readyState !== "loading")) return;
    } catch (e) {
      if (!/Execution context was destroyed|navigat/i.test(String(e))) throw e;
    }
    if (Date.now() > deadline) throw new Error("the page did not reload");
    await page.waitForTimeout(50);
  }
}

// What every test shares: the server, the browser, where the site and the screenshots are.
export const env = { server: null, browser: null, siteDir: "", shotDir: "" };

// A fixed seed, so the draw (and whether it starts the long bonus round) is the same every run.
export const kSeed = 11;

// A fresh browser profile (so a first visit), on a page of the given shape, with the game loaded.
export async function openGame(contextOptions = {}, query = `?seed=${kSeed}`) {
  const context = await env.browser.newContext({ viewport: { width: 1200, height: 700 }, ...contextOptions });
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(env.server.url + query);
  await game.until("the title screen", (s) => s.screen === "GameStart");
  return { context, page, game };
}

export function shoot(name, png) {
  mkdirSync(env.shotDir, { recursive: true });
  const file = path.join(env.shotDir, name);
  writeFileSync(file, png);
  return file;
}

// From the title screen to the game screen with the fastest draw and the largest bet. `press` is
// the game's click or tap.
export async function toFastGame(game, press = (p) => game.click(p)) {
  await press(kAt.Go);
  const s = await game.until("the game screen", (s) => s.screen === "ClassicRoom");
  for (let speed = s.speedpick; speed !== 3; speed = speed >= 3 ? 1 : speed + 1) {
    await press(kAt.SpeedPick);
    const next = speed >= 3 ? 1 : speed + 1;
    await game.until(`speed ${next}`, (s) => s.speedpick === next);
  }
  await press(kAt.BetMax);
  return game.until("the bet", (s) => s.bet === 10);
}

// From the title screen: the fastest draw, the largest bet, the given spots, one game to its
// settlement. `press` is the game's click or tap.
export async function playRound(game, spots, press = (p) => game.click(p)) {
  await toFastGame(game, press);
  for (const [i, k] of spots.entries()) {
    await press(cellAt(k));
    await game.until(`spot ${k} marked`, (s) => s[`n[${k}]`] === 1 && s.numberspicked === i + 1);
  }
  await press(kAt.StartRoll);
  await game.until("the draw to start", (s) => s.ispicking === 1);
  return game.until("the settlement", (s) => s.ispicking === 0 && s.gameover === 1 && s.bonusauto === 0, 120000);
}
