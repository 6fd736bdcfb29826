// The page as Lighthouse sees it: Debian's Chromium under Lighthouse's own mobile emulation, held
// sideways (915 x 412) and upright; the test holds its accessibility, best-practices and SEO
// categories at 100, the budgets table prints its performance figures beside the others.
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { env, findChromium } from "./harness.mjs";

export const kOrientations = { sideways: [915, 412], upright: [412, 915] };
const kCategories = ["performance", "accessibility", "best-practices", "seo"];

// One Lighthouse run of the game's page in a fresh Chromium: each category's score (0-100), the
// audits that cost a point, and the timings the budgets print.
export async function runLighthouse([width, height]) {
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) flags.push("--no-sandbox"); // Chromium will not start as root without
  const chrome = await chromeLauncher.launch({ chromePath: findChromium(), chromeFlags: flags, logLevel: "silent" });
  try {
    const { lhr } = await lighthouse(
      env.server.url,
      { port: chrome.port, output: "json", logLevel: "error" },
      {
        extends: "lighthouse:default",
        settings: {
          onlyCategories: kCategories,
          formFactor: "mobile",
          screenEmulation: { mobile: true, width, height, deviceScaleFactor: 2.625, disabled: false },
        },
      },
    );
    const scores = Object.fromEntries(kCategories.map((c) => [c, Math.round(lhr.categories[c].score * 100)]));
    const failing = [];
    for (const c of kCategories.filter((c) => c !== "performance"))
      for (const ref of lhr.categories[c].auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) failing.push(`${c}: ${ref.id} (${a.title})`);
      }
    const ms = (id) => lhr.audits[id].numericValue;
    return {
      scores,
      failing,
      tbt: ms("total-blocking-time"),
      lcp: ms("largest-contentful-paint"),
      tti: ms("interactive"),
      version: lhr.lighthouseVersion,
    };
  } finally {
    await chrome.kill();
  }
}

// Each orientation's run, made once per test run and shared by the test and the budgets table.
export async function lighthouseRuns() {
  if (!env.lighthouse) {
    env.lighthouse = {};
    for (const [name, size] of Object.entries(kOrientations)) env.lighthouse[name] = await runLighthouse(size);
  }
  return env.lighthouse;
}
