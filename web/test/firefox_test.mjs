// The browser game in Firefox (Debian's Firefox ESR, through WebDriver BiDi): a first visit that
// downloads each file once within its budget and installs the game for offline play, which then
// runs offline.
import assert from "node:assert/strict";
import { Game, cellAt, env, kSeed, launchFirefox, reload, toFastGame, waitInPage } from "./harness.mjs";

export const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// The first visit's bytes in Firefox, as in Chromium: the program, the page and its icons, the
// worker's install; the music track, fetched after the first frame, is counted on its own.
export const kFirstVisitBudget = 1.2e6;
const kMusic = /BackgroundMusic/;

// A fresh Firefox profile's first visit, to the title screen, the worker installed and the
// title's music fetched: the files served meanwhile, and the bytes without the music.
export async function firefoxFirstVisit(browser) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  const game = new Game(page);
  const before = env.server.served().length;
  const bytesBefore = env.server.bytesSent();
  const musicBefore = env.server.bodyBytes(kMusic);
  await page.goto(env.server.url + `?seed=${kSeed}`);
  await game.until("the title screen", (s) => s.screen === "GameStart");
  await waitInPage(page, "the worker in control, the build and the music in its cache", async () => {
    if (!navigator.serviceWorker.controller || !(Module.vkMusicFetched || []).length) return false;
    const cache = await caches.open("velmora-keno-" + Module.buildId);
    return (await cache.keys()).length >= velmoraBuild.offline.length + Module.vkMusicFetched.length;
  }, null, 60000);
  await game.until("frames after the install", (s) => s.frame > 60);
  const music = env.server.bodyBytes(kMusic) - musicBefore;
  const bytes = env.server.bytesSent() - bytesBefore - music;
  return { context, page, game, served: env.server.served().slice(before), bytes, music };
}

test("Firefox: a first visit downloads each file once, within its budget, and then runs offline", async () => {
  const browser = await launchFirefox();
  try {
    const { context, page, game, served, bytes } = await firefoxFirstVisit(browser);
    const counts = {};
    for (const name of served) counts[name] = (counts[name] || 0) + 1;
    assert.deepEqual(Object.entries(counts).filter(([, n]) => n > 1), [], `each file once, not:\n${served.join("\n")}`);
    assert.ok(bytes <= kFirstVisitBudget, `the first visit took ${bytes} bytes`);
    await context.setOffline(true);
    await reload(page);
    await game.until("the title screen offline", (s) => s.screen === "GameStart");
    // On to the game screen and a marked spot, offline (a whole round is the Chromium test's).
    await toFastGame(game);
    await game.click(cellAt(5));
    await game.until("spot 5 marked", (s) => s["n[5]"] === 1);
    await context.close();
  } finally {
    await browser.close();
  }
});
