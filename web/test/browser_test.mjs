// The browser build end to end in headless Chromium, and in WebKit where Chromium cannot tell: a
// round played with mouse and keys, the save file across a reload, touch on a high-DPI phone,
// pausing while hidden, links, the page.
// node test/browser_test.mjs [SITE_DIR [SHOT_DIR]]; prints "N passed, M failed" last.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";
import { tests as appTests } from "./app_test.mjs";
import { tests as controlsTests } from "./controls_test.mjs";
import { tests as firefoxTests } from "./firefox_test.mjs";
import { tests as webkitTests } from "./webkit_test.mjs";
import { tests as wordsTests } from "./words_test.mjs";
import { measureBudgets } from "./budgets.mjs";
import { measureDrawFrames } from "./draw_frames.mjs";
import { lighthouseRuns } from "./lighthouse.mjs";
import { Game, cellAt, distance, env, kAt, launchBrowser, mean, openGame, shoot, toFastGame } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
env.siteDir = path.resolve(process.argv[2] || path.join(here, "../../build-web/site"));
env.shotDir = path.resolve(process.argv[3] || path.join(env.siteDir, "../test-shots"));

const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const open = (...a) => openGame(...a);

test("the page: title, icon, a loading card until the game runs, the canvas filling the window", async () => {
  const context = await env.browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  const game = new Game(page);
  // The data file is held back until the loading card has been seen.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route("**/*.data", async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(env.server.url, { waitUntil: "domcontentloaded" });
  assert.equal(await page.title(), "Velmora Keno");
  assert.equal(await page.locator("#loading").isVisible(), true, "the loading card shows first");
  assert.deepEqual(await game.state(), {}, "no game before its data");
  release();
  await game.until("the title screen", (s) => s.screen === "GameStart");
  await page.locator("#loading").waitFor({ state: "hidden" });

  const icon = await page.locator('link[rel="icon"][type="image/svg+xml"]').getAttribute("href");
  const response = await page.request.get(new URL(icon, env.server.url).href);
  assert.equal(response.status(), 200);
  assert.match(response.headers()["content-type"], /image\/svg\+xml/);
  assert.match(await response.text(), /<svg[\s>]/);

  const box = await page.locator("#canvas").boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 1000, 800]);
  await context.close();
});

test("a round with mouse and keys; a reload keeps balance, settings and statistics", async () => {
  const { context, page, game } = await open();
  let s = await game.state();
  assert.equal(s.firstlaunch, 0, "a fresh profile is a first visit");

  await game.click(kAt.Play);
  s = await game.until("the statistics screen's grant", (s) => s.screen === "StatsRoom" && s.credit === 100);
  assert.equal(s.firstlaunch, 1);
  await page.keyboard.press("Backspace");
  await game.until("Back to the title screen", (s) => s.screen === "GameStart");

  await toFastGame(game);
  const spots = [3, 17, 28, 42, 66];
  for (const [i, k] of spots.entries()) {
    await game.click(cellAt(k));
    await game.until(`spot ${k} marked`, (s) => s[`n[${k}]`] === 1 && s.numberspicked === i + 1);
  }
  await game.click(kAt.StartRoll);
  await game.until("the draw to start", (s) => s.ispicking === 1);
  const settled = await game.until(
    "the settlement",
    (s) => s.ispicking === 0 && s.gameover === 1 && s.bonusauto === 0,
    120000,
  );

  // The board as drawn: 20 balls fell, and a drawn number's cell must look unlike an undrawn one.
  const png = await page.screenshot();
  shoot("round.png", png);
  const byState = { 0: [], 3: [] };
  for (let k = 1; k <= 80; ++k) if (settled[`n[${k}]`] in byState) byState[settled[`n[${k}]`]].push(k);
  assert.equal(byState[3].length + spots.filter((k) => settled[`n[${k}]`] === 2).length, 20);
  // Off the number and the crown: the left of the cell's lower half.
  const probe = (k) => [cellAt(k)[0] - 21, cellAt(k)[1] + 8];
  const undrawn = await game.colours(png, byState[0].map(probe));
  const drawn = await game.colours(png, byState[3].map(probe));
  const [u, d] = [mean(undrawn), mean(drawn)];
  assert.ok(distance(u, d) > 60, `drawn cells (${d}) look like undrawn ones (${u})`);
  for (const c of undrawn) assert.ok(distance(c, u) < distance(c, d), `an undrawn cell looks drawn: ${c}`);
  for (const c of drawn) assert.ok(distance(c, d) < distance(c, u), `a drawn cell looks undrawn: ${c}`);
  // The letterbox bars beside the 960 x 640 screen are black; the screen is not.
  const [bar] = await game.colours(png, [[-30, 320]]);
  assert.ok(Math.max(...bar) < 8, `the letterbox bar is ${bar}`);

  const kept = await game.until("the save file stored", (s) => s.saving === 0);
  await page.reload();
  const after = await game.until("the title screen again", (s) => s.screen === "GameStart");
  for (const key of ["credit", "speedpick", "wins", "losses", "overall", "ball5"])
    assert.equal(after[key], kept[key], `${key} after the reload`);
  assert.equal(after.wins + after.losses, 1);
  assert.equal(after.speedpick, 3);
  assert.equal(after.firstlaunch, 2, "the second launch is counted");
  assert.equal(await page.locator("#unkept").isVisible(), false, "no notice where the storage keeps the game");

  await game.click(kAt.Play);
  const stats = await game.until("the statistics screen", (s) => s.screen === "StatsRoom");
  assert.equal(stats.credit, kept.credit, "no second grant");
  shoot("stats-after-reload.png", await page.screenshot());
  await game.click(kAt.Return);
  await game.until("Return to the title screen", (s) => s.screen === "GameStart");

  // RECALL after the reload shows the game on its miniature board: a number neither marked nor
  // drawn is an ivory cell there, where the empty record shows the dark panel.
  await game.click(kAt.Recall);
  await game.until("the recall screen", (s) => s.screen === "RecallRoom");
  const plain = byState[0][0];
  const mini = [48 + 32 * ((plain - 1) % 10) + 4, 192 + 24 * Math.floor((plain - 1) / 10) +
    (plain > 40 ? 8 : 0) + 17];
  const recallShot = await page.screenshot();
  shoot("recall-after-reload.png", recallShot);
  const [cell] = await game.colours(recallShot, [mini]);
  assert.ok(Math.min(...cell) > 120, `number ${plain}'s cell on the recall board is ${cell}`);
  await page.keyboard.press("Backspace");
  await game.until("Back to the title screen", (s) => s.screen === "GameStart");
  await context.close();
});

test("touch on a high-DPI phone held sideways: one press per tap, where the finger is", async () => {
  const { context, page, game } = await open({
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  await game.tap(kAt.Play);
  await game.until("the statistics screen", (s) => s.screen === "StatsRoom" && s.credit === 100);
  await game.tap(kAt.Return);
  await game.until("the title screen", (s) => s.screen === "GameStart");
  await game.tap(kAt.Go);
  await game.until("the game screen", (s) => s.screen === "ClassicRoom");
  await game.tap(kAt.BetMax);
  await game.until("the bet", (s) => s.bet === 10);
  // A tap that arrived twice (as a touch and as a mouse click) would mark and unmark the spot.
  for (const k of [1, 80]) {
    await game.tap(cellAt(k));
    await game.until(`spot ${k} marked`, (s) => s[`n[${k}]`] === 1);
  }
  // A late second press would come within a few frames of its tap.
  const at = (await game.state()).frame;
  const s = await game.until("frames after the taps", (s) => s.frame > at + 20);
  assert.equal(s.numberspicked, 2);
  assert.equal(s["n[1]"] + s["n[80]"], 2);
  shoot("phone.png", await page.screenshot());
  await context.close();
});

test("a hidden page pauses the game at once and resumes when shown", async () => {
  const { context, page, game } = await open();
  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      Object.defineProperty(document, "visibilityState", {
        value: hidden ? "hidden" : "visible",
        configurable: true,
      });
      document.dispatchEvent(new Event("visibilitychange"));
      // Read in the same task: no animation frame has run since the event.
      return Module.ccall("vk_debug_state", "string", [], []).includes("\npaused=1\n");
    }, hidden);
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

  assert.equal(await setHidden(true), true, "paused as the page hides");
  const before = (await game.state()).frame;
  for (let i = 0; i < 10; ++i) await frames();
  assert.equal((await game.state()).frame, before, "no game frames while hidden");

  assert.equal(await setHidden(false), false, "resumed as the page shows");
  await game.until("frames again", (s) => s.frame > before + 10);
  await context.close();
});

test("a link opens in a new tab, with no way back to the game's page", async () => {
  const { context, page, game } = await open();
  await page.evaluate(() => {
    window.opened = [];
    window.open = (...args) => {
      window.opened.push(args);
      return null;
    };
  });
  await game.click(kAt.Website);
  await page.waitForFunction(() => window.opened.length > 0, null, { timeout: 10000 });
  const [[url, target, features]] = await page.evaluate(() => window.opened);
  assert.match(url, /^https?:\/\//);
  assert.equal(target, "_blank");
  assert.equal(features, "noopener");
  await context.close();
});

test("Back on the title screen ends the game; the page offers another", async () => {
  const { context, page, game } = await open();
  await page.keyboard.press("Escape");
  await page.locator("#stopped").waitFor({ state: "visible", timeout: 10000 });
  assert.match(await page.locator("#reason").textContent(), /Thanks for playing/);
  assert.deepEqual(await game.state(), {}, "the game has let go");
  await page.getByRole("button", { name: "Play again" }).click();
  const s = await game.until("the title screen after playing again", (s) => s.screen === "GameStart");
  assert.equal(s.firstlaunch, 0, "still a first visit: nothing was played");
  await context.close();
});

test("the address's flags reach the game; a bad one is reported on the page", async () => {
  const context = await env.browser.newContext();
  const page = await context.newPage();
  await page.goto(env.server.url + "?seed=7&bogus=1");
  await page.locator("#stopped").waitFor({ state: "visible", timeout: 20000 });
  assert.match(await page.locator("#reason").textContent(), /unknown option "--bogus=1"/);
  await context.close();
});

// scripts/web-test builds the site twice from the same sources (the program linked again) and
// names the first one here.
if (process.env.VK_SITE_BEFORE)
  test("two builds of the same sources are the same site, byte for byte", () => {
    const before = path.resolve(process.env.VK_SITE_BEFORE);
    const names = (dir) => readdirSync(dir).sort();
    assert.deepEqual(names(env.siteDir), names(before), "the same files");
    for (const name of names(before))
      assert.ok(readFileSync(path.join(before, name)).equals(readFileSync(path.join(env.siteDir, name))), `${name} differs`);
  });

test("Lighthouse: accessibility, best practices and SEO at 100, held sideways and upright", async () => {
  const runs = await lighthouseRuns();
  for (const [held, run] of Object.entries(runs)) {
    assert.deepEqual(run.failing, [], `held ${held}`);
    for (const c of ["accessibility", "best-practices", "seo"]) assert.equal(run.scores[c], 100, `${c} held ${held}`);
  }
});

tests.push(...appTests, ...controlsTests, ...firefoxTests, ...webkitTests, ...wordsTests);

// VK_WEB_TESTS=TEXT runs only the tests whose names hold TEXT ("budgets" for the measures alone).
const only = process.env.VK_WEB_TESTS || "";
const chosen = tests.filter((t) => t.name.includes(only));
const measuring = !only || only === "budgets";

let passed = 0;
let failed = 0;
const started = Date.now();
try {
  env.server = await serve(env.siteDir);
  env.browser = await launchBrowser();
  for (const t of chosen) {
    const t0 = Date.now();
    try {
      await t.fn();
      ++passed;
      console.log(`ok   ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${t.name}\n     ${String(e.stack || e).split("\n").join("\n     ")}`);
    }
  }
  // Figures, not tests: printed beside their budgets and the figures before this work.
  if (measuring) try {
    console.log(await measureBudgets());
    console.log(await measureDrawFrames());
  } catch (e) {
    ++failed;
    console.log(`FAIL measuring the budgets\n     ${String(e.stack || e).split("\n").join("\n     ")}`);
  }
} catch (e) {
  ++failed;
  console.log(`FAIL setting up: ${e.stack || e}`);
} finally {
  if (env.browser) await env.browser.close();
  if (env.server) await env.server.close();
}
console.log(`screenshots in ${env.shotDir}`);
console.log(`browser tests and budgets took ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
