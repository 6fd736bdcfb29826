// The browser build's budgets, measured and printed as a table beside the figures before this
// work: bytes over the network on a first and a repeat visit (in Chromium and Firefox), the time
// from navigation to the first drawn frame of the title screen, on loopback and on a throttled
// phone-like link, and Lighthouse's performance figures held sideways and upright.
import { firefoxFirstVisit, kFirstVisitBudget } from "./firefox_test.mjs";
import { env, launchFirefox, waitInPage } from "./harness.mjs";
import { lighthouseRuns } from "./lighthouse.mjs";

// Before the game was an installable app with cut fonts, Ogg music and a compressing server.
const kBefore = { first: 8.5e6, repeat: 8.5e6, loopback: 1.0, throttled: 11.6 };
// Chromium's and Firefox's first visit within 1.2 MB; every engine's within 1.6 MB (WebKit's test).
const kBudget = { first: kFirstVisitBudget, repeat: 100e3, loopback: 0.6, throttled: 4.0 };
// The music tracks, fetched by the game after its first frame: not part of the first visit's
// budget, counted on their own.
const kMusic = /BackgroundMusic/;
const kLoopbackRuns = 7;
const kThrottledRuns = 3;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mb = (b) => `${(b / 1e6).toFixed(2)} MB`;
const kb = (b) => `${(b / 1e3).toFixed(1)} KB`;
const secs = (s) => `${s.toFixed(2)} s`;

// One visit of a page that may have been here before: seconds from navigation to the first frame
// the game drew, and the bytes the server sent meanwhile (the service worker's install included).
async function visit(page, goto) {
  const before = env.server.bytesSent();
  const musicBefore = env.server.bodyBytes(kMusic);
  await goto();
  await page.waitForFunction(() => window.Module && Module.firstFrameAt > 0, null, { timeout: 60000, polling: 20 });
  const seconds = (await page.evaluate(() => Module.firstFrameAt)) / 1000;
  const music = () => env.server.bodyBytes(kMusic) - musicBefore;
  return { seconds, music, bytes: () => env.server.bytesSent() - before - music() };
}

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitInPage(page, "the worker's cache", async () => (await caches.keys()).includes("velmora-keno-" + Module.buildId), null, 30000);
}

// A fresh profile's first visit with the link and CPU as given (none: loopback at full speed).
async function firstVisit(throttle) {
  const context = await env.browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  if (throttle) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: throttle.latencyMs,
      downloadThroughput: throttle.bitsPerSecond / 8,
      uploadThroughput: throttle.bitsPerSecond / 8,
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle.cpuSlowdown });
  }
  const first = await visit(page, () => page.goto(env.server.url, { waitUntil: "commit" }));
  return { context, page, first };
}

export async function measureBudgets() {
  const loopback = [];
  let firstBytes = 0;
  let repeatBytes = 0;
  let musicBytes = 0;
  for (let i = 0; i < kLoopbackRuns; ++i) {
    const { context, page, first } = await firstVisit(null);
    loopback.push(first.seconds);
    if (i === 0) {
      await workerReady(page); // the first visit is over once the app is installed for offline use
      await page.waitForFunction(() => (Module.vkMusicFetched || []).length > 0, null, { timeout: 30000 });
      firstBytes = first.bytes();
      musicBytes = first.music();
      const repeat = await visit(page, () => page.reload({ waitUntil: "commit" }));
      await page.waitForFunction(() => Module.started, null, { timeout: 30000 });
      repeatBytes = repeat.bytes();
    }
    await context.close();
  }
  // PLAY AGAIN after Back on the title screen: from the press to the new game's first frame.
  const again = [];
  {
    const { context, page } = await firstVisit(null);
    await page.waitForFunction(() => Module.started, null, { timeout: 30000 });
    for (let i = 0; i < kLoopbackRuns; ++i) {
      await page.keyboard.press("Escape");
      await page.locator("#again").waitFor({ state: "visible", timeout: 10000 });
      const pressed = await page.evaluate(() => {
        const t = performance.now();
        document.getElementById("again").click();
        return t;
      });
      await page.waitForFunction((t) => Module.firstFrameAt > t && Module.started, pressed, { timeout: 30000, polling: 10 });
      again.push((await page.evaluate(() => Module.firstFrameAt)) / 1000 - pressed / 1000);
    }
    await context.close();
  }
  const throttled = [];
  for (let i = 0; i < kThrottledRuns; ++i) {
    const { context, first } = await firstVisit({ latencyMs: 85, bitsPerSecond: 9e6, cpuSlowdown: 4 });
    throttled.push(first.seconds);
    await context.close();
  }

  // Firefox's first visit, counted as Chromium's.
  let firefoxBytes = 0;
  {
    const browser = await launchFirefox();
    try {
      firefoxBytes = (await firefoxFirstVisit(browser)).bytes;
    } finally {
      await browser.close();
    }
  }
  // Lighthouse's figures: a benchmark of simulated timings, noisy from run to run.
  const lh = await lighthouseRuns();
  const ms = (v) => `${Math.round(v)} ms`;

  const rows = [
    ["First visit in Firefox ESR: bytes over the network, the app installed for offline play", mb(firefoxBytes), "", `≤ ${mb(kBudget.first)}`, firefoxBytes <= kBudget.first],
    ["First visit: bytes over the network, the app installed for offline play", mb(firstBytes), mb(kBefore.first), `≤ ${mb(kBudget.first)}`, firstBytes <= kBudget.first],
    ["The title's music track, fetched once the first frame is drawn (not in the first visit's bytes)", mb(musicBytes), "in the data file", "after the first frame", musicBytes > 0],
    ["Repeat visit: bytes over the network (the service worker serves the rest)", kb(repeatBytes), mb(kBefore.repeat), `≤ ${kb(kBudget.repeat)}`, repeatBytes <= kBudget.repeat],
    [`Navigation to the first drawn title frame, loopback, first visit (median of ${kLoopbackRuns})`, secs(median(loopback)), `about ${secs(kBefore.loopback)}`, `≤ ${secs(kBudget.loopback)}`, median(loopback) <= kBudget.loopback],
    [`The same at 9 Mbit/s, 85 ms latency, CPU 4x slower (median of ${kThrottledRuns})`, secs(median(throttled)), secs(kBefore.throttled), `≤ ${secs(kBudget.throttled)}`, median(throttled) <= kBudget.throttled],
    [`PLAY AGAIN after Back on the title screen: the press to the new game's first frame (median of ${kLoopbackRuns})`, secs(median(again)), "a reload", "< 0.50 s (well under a second)", median(again) < 0.5],
    ...Object.entries(lh).flatMap(([held, run]) => [
      [`Lighthouse ${run.version} performance, mobile held ${held} (a benchmark: simulated, noisy)`, String(run.scores.performance), held === "sideways" ? "77" : "", "", true],
      [`Lighthouse total blocking time, held ${held}`, ms(run.tbt), held === "sideways" ? "1,040 ms" : "", "", true],
      [`Lighthouse largest contentful paint, held ${held}`, ms(run.lcp), "", "", true],
    ]),
  ];
  const lines = ["| Measure | Now | Before | Budget | |", "| --- | ---: | ---: | --- | --- |"];
  for (const [what, now, before, budget, met] of rows)
    lines.push(`| ${what} | ${now} | ${before} | ${budget} | ${!budget ? "" : met ? "met" : "**missed**"} |`);
  return lines.join("\n");
}
