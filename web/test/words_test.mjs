// What a screen reader hears in the browser, read back from the live region's messages alone: a
// game with a quick pick at the fastest draw, in Chromium and in WebKit. Whatever a listener must
// know (the balance, the bet, the spots, the draw, the result) is in the messages, and the game's
// own messages keep 1.5 s apart. Prints the messages a game takes and the shortest gap.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { firefox } from "playwright-core";
import { Game, cellAt, env, kAt, kSeed, openGame, parseState } from "./harness.mjs";
import { launchWebKit } from "./webdriver.mjs";

export const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// Keeps every message the live region takes, with its time, in window.heard.
const kListen = `
  window.heard = [];
  const said = document.getElementById("said");
  new MutationObserver(() => window.heard.push({ at: performance.now(), words: said.textContent.trim() }))
    .observe(said, { childList: true, characterData: true, subtree: true });`;

// What a listener makes of the messages: the bet, the spots, the balance before START, the balls
// and their hits, and the result with the balance after.
export function understand(heard) {
  const told = { balls: [], hits: new Set() };
  for (const { words } of heard) {
    let m;
    if ((m = /bet (\d+) credits? at (\d+)\u00a2 a credit/.exec(words))) told.bet = Number(m[1]);
    if ((m = /quick pick, \d+ spots?: (\d+(?:, \d+)*)/.exec(words))) told.spots = m[1].split(", ").map(Number);
    // The balance key's answer (the focus may follow it in the same message), and the top-up
    // START gives a low balance.
    if ((m = /^balance (\d+) credits at \d+\u00a2 a credit, bet \d+ credits?, \d+ spots?: (\d+(?:, \d+)*)/.exec(words))) {
      told.before = Number(m[1]);
      told.spots = m[2].split(", ").map(Number);
    }
    if ((m = /Miss Velmora adds \$100: balance (\d+) credits/.exec(words))) told.before = Number(m[1]);
    for (const run of words.matchAll(/balls? (\d+)(?: to (\d+))?: ([^.]*)/g)) {
      assert.equal(Number(run[1]), told.balls.length + 1, `no ball lost or said twice: ${words}`);
      for (const item of run[3].split(", ")) {
        const ball = Number.parseInt(item, 10);
        told.balls.push(ball);
        if (item.endsWith(" a hit")) told.hits.add(ball);
      }
    }
    if ((m = /(\d+) hits?, paid (\d+) credits?, balance (\d+) credits$/.exec(words))) {
      assert.equal(told.balls.length, 20, `the result comes after the twentieth ball: ${words}`);
      [told.hit, told.paid, told.after] = [m[1], m[2], m[3]].map(Number);
    }
  }
  return told;
}

// One game by the keys with the mouse's help for the speed and the spots: every step waits for
// the words that answer it. `io` is the browser's: key, click, state, until, heard.
async function playHeard(io) {
  let s;
  // A browser just started may miss the very first click: it is given again.
  for (let tries = 3; !s; --tries) {
    await io.click(kAt.Go);
    s = await io.until("the game screen", (s) => s.screen === "ClassicRoom", 10000).catch((e) => {
      if (tries <= 1) throw e;
    });
  }
  for (let speed = s.speedpick; speed !== 3; speed = speed >= 3 ? 1 : speed + 1) {
    await io.click(kAt.SpeedPick);
    const next = speed >= 3 ? 1 : speed + 1;
    await io.until(`speed ${next}`, (s) => s.speedpick === next);
  }
  await io.run(kListen);
  const hear = async (what, pattern) => {
    const deadline = Date.now() + 30000;
    for (;;) {
      const heard = await io.heard();
      if (heard.some((h) => pattern.test(h.words))) return heard;
      if (Date.now() > deadline) throw new Error(`never heard ${what}: ${JSON.stringify(heard.map((h) => h.words))}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  await io.key("m");
  await hear("the bet", /bet 10 credits at 1\u00a2 a credit/);
  await io.key("q");
  await hear("why QUICK PICK refused", /mark at least three spots/);
  for (const k of [5, 6, 7]) {
    await io.click(cellAt(k));
    await io.until(`spot ${k}`, (s) => s[`n[${k}]`] === 1);
  }
  await io.key("q");
  await hear("the quick pick's spots", /quick pick, 3 spots: /);
  await io.until("the quick pick's end", (s) => s.numberspicked === 3 && s.shuffleup === 0);
  await io.key("c");
  await hear("the balance", /^balance \d+ credits at 1\u00a2 a credit, bet 10 credits, 3 spots: /);
  const start = (await io.heard()).length;
  await io.key(" ");
  s = await io.until("the settlement", (s) => s.gameover === 1 && s.ispicking === 0 && s.bonusauto === 0, 120000);
  const heard = await hear("the result", /hits?, paid \d+ credits?, balance \d+ credits$/);
  return { s, heard, start };
}

// What the messages tell checked against the game's own state, and the figures of the draw.
function check({ s, heard, start }, browser) {
  const told = understand(heard);
  if (process.env.VK_WORDS_SHOW) console.log(heard.map((h) => `${h.at.toFixed(0)}\t${h.words}`).join("\n"));
  assert.equal(told.bet, s.bet);
  assert.deepEqual(
    told.spots,
    Array.from({ length: 80 }, (_, i) => i + 1).filter((k) => s[`n[${k}]`] === 1 || s[`n[${k}]`] === 2),
  );
  assert.equal(told.balls.length, 20);
  assert.equal(new Set(told.balls).size, 20, "twenty numbers");
  for (const b of told.balls) assert.ok(s[`n[${b}]`] >= 2, `ball ${b} is drawn on the board`);
  assert.deepEqual([...told.hits].sort((a, b) => a - b), told.balls.filter((b) => told.spots.includes(b)).sort((a, b) => a - b));
  assert.equal(told.hit, told.hits.size);
  assert.equal(told.hit, s.hit);
  assert.equal(told.paid, s.paid);
  assert.equal(told.after, s.credits);
  assert.equal(told.after, told.before - told.bet + told.paid, "the balance follows from the messages");
  // The draw: from the message after START's to the result.
  const game = heard.slice(start);
  const gaps = game.slice(1).map((h, i) => h.at - game[i].at);
  const shortest = Math.min(...gaps);
  console.log(
    `     ${browser}: a game at the fastest draw is ${game.length} messages from START to the result ` +
      `(21 before: one a ball, 200 ms apart), the shortest gap ${(shortest / 1000).toFixed(2)} s`,
  );
  assert.ok(game.length <= 8, `a handful of messages: ${JSON.stringify(game.map((h) => h.words))}`);
  // 90 frames at 60 a second; a frame late or early in the browser's pacing is allowed.
  assert.ok(shortest >= 1400, `the game's messages keep 1.5 s apart: ${gaps}`);
}

// A page driven through Playwright, as playHeard drives it.
const playwrightIo = (page, game) => ({
  click: (p) => game.click(p),
  key: (k) => page.keyboard.press(k),
  until: (what, fn, ms) => game.until(what, fn, ms),
  run: (script) => page.evaluate(script),
  heard: () => page.evaluate(() => window.heard),
});

test("the words: a game with a quick pick told by the live region alone, paced for speech", async () => {
  const { context, page, game } = await openGame();
  check(await playHeard(playwrightIo(page, game)), "Chromium");
  await context.close();
});

// Debian's Firefox ESR, through Playwright's WebDriver BiDi.
function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["firefox-esr", "firefox"])
      if (existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error("no firefox on PATH (set FIREFOX to its program)");
}

test("Firefox: the words of a game with a quick pick, paced for speech", async () => {
  const browser = await firefox.launch({ channel: "moz-firefox", executablePath: findFirefox() });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1200, height: 700 } })).newPage();
    const game = new Game(page);
    await page.goto(env.server.url + `?seed=${kSeed}`);
    await game.until("the title screen", (s) => s.screen === "GameStart");
    check(await playHeard(playwrightIo(page, game)), "Firefox");
  } finally {
    await browser.close();
  }
});

test("WebKit: the words of a game with a quick pick, paced for speech", async () => {
  const browser = await launchWebKit();
  try {
    await browser.goto(env.server.url + `?seed=${kSeed}`);
    const state = async () =>
      parseState(
        (await browser.run(
          "return window.Module && Module.started ? Module.ccall('vk_debug_state', 'string', [], []) : ''",
        )) || "",
      );
    const until = async (what, fn, ms = 30000) => {
      const deadline = Date.now() + ms;
      for (;;) {
        const s = await state();
        if (s.screen && fn(s)) return s;
        if (Date.now() > deadline) throw new Error(`WebKit: timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    await until("the title screen", (s) => s.screen === "GameStart");
    const click = async ([x, y]) => {
      const box = await browser.run(
        "const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height];",
      );
      const k = Math.min(box[2] / 960, box[3] / 640);
      await browser.click(box[0] + (box[2] - 960 * k) / 2 + x * k, box[1] + (box[3] - 640 * k) / 2 + y * k);
    };
    const result = await playHeard({
      click,
      key: (k) => browser.key(k),
      until,
      run: (script) => browser.run(script),
      heard: () => browser.run("return window.heard"),
    });
    check(result, "WebKit");
  } finally {
    await browser.close();
  }
});
