// A draw's frames in Chromium at 4x CPU throttling: the game's longest task while its balls come
// out, beside a floor page that draws, with bare WebGL, as many sprites and texts the way the
// game's renderer draws them (into a canvas texture, one draw per texture, then the canvas shown)
// at each ball, and nothing in between.
import { Game, env, kAt, cellAt, toFastGame } from "./harness.mjs";

const kSlowdown = 4;
const kBudget = 1.2; // the game's longest task within 1.2 times the floor page's
const kSprites = 91; // what a ball's frame of the game draws (its --frame-times counts them)
const kTexts = 110;
const kBallMs = 200; // the fastest speed: a ball every 0.2 s

// Before any script of the page: every task that runs an animation frame's callbacks is timed,
// and the browser's own long tasks are kept.
function timeTasks() {
  window.__tasks = [];
  window.__long = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) =>
    raf((t) => {
      const start = performance.now();
      try {
        fn(t);
      } finally {
        window.__tasks.push([start, performance.now() - start]);
      }
    });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__long.push([e.startTime, e.duration]);
  }).observe({ type: "longtask", buffered: true });
}

// The floor: WebGL alone, textures made once, a ball's frame drawn every kBallMs for 20 balls.
function floorPage(sprites, texts, ballMs) {
  return `<!doctype html><canvas id="c" width="960" height="640"></canvas><script>
const gl = document.getElementById("c").getContext("webgl", { alpha: false, antialias: false });
const vs = "attribute vec2 p; attribute vec2 t; varying vec2 v; void main() { v = t; gl_Position = vec4(p, 0, 1); }";
const fs = "precision mediump float; varying vec2 v; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, v); }";
function shader(type, src) { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; }
const prog = gl.createProgram();
gl.attachShader(prog, shader(gl.VERTEX_SHADER, vs)); gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, fs));
gl.linkProgram(prog); gl.useProgram(prog);
const buf = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, buf);
const lp = gl.getAttribLocation(prog, "p"), lt = gl.getAttribLocation(prog, "t");
gl.enableVertexAttribArray(lp); gl.enableVertexAttribArray(lt);
gl.vertexAttribPointer(lp, 2, gl.FLOAT, false, 16, 0); gl.vertexAttribPointer(lt, 2, gl.FLOAT, false, 16, 8);
gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
function texture(w, h, draw) {
  const c = document.createElement("canvas"); c.width = w; c.height = h; draw(c.getContext("2d"), w, h);
  const t = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, t);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, c);
  for (const k of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T]) gl.texParameteri(gl.TEXTURE_2D, k, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  return t;
}
const background = texture(960, 640, (g, w, h) => { const r = g.createRadialGradient(480, 320, 0, 480, 320, 600); r.addColorStop(0, "#0f4f5a"); r.addColorStop(1, "#041620"); g.fillStyle = r; g.fillRect(0, 0, w, h); });
const sheet = texture(240, 46, (g) => { for (let k = 0; k < 4; ++k) { g.fillStyle = ["#f4ead0", "#f7e6b0", "#e0a01e", "#2a3040"][k]; g.fillRect(60 * k + 2, 2, 56, 42); } });
const labels = [];
for (let i = 0; i < ${texts}; ++i) labels.push([texture(24 + (i % 5) * 12, 22, (g) => { g.font = "bold 16px sans-serif"; g.fillStyle = "#fff"; g.fillText(String(i), 2, 17); }), 24 + (i % 5) * 12, 22]);
const target = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, target);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 960, 640, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
const fb = gl.createFramebuffer(); gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, target, 0);
gl.bindFramebuffer(gl.FRAMEBUFFER, null);
function quad(tex, x, y, w, h, u0, u1, flip) {
  const X0 = x / 480 - 1, X1 = (x + w) / 480 - 1, Y0 = 1 - y / 320, Y1 = 1 - (y + h) / 320;
  const v0 = flip ? 1 : 0, v1 = flip ? 0 : 1;
  gl.bindTexture(gl.TEXTURE_2D, tex);
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([X0, Y0, u0, v0, X1, Y0, u1, v0, X0, Y1, u0, v1, X1, Y1, u1, v1]), gl.STREAM_DRAW);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
}
let balls = 0, last = 0;
window.__balls = 0;
function frame(now) {
  if (balls < 20 && now - last >= ${ballMs}) {
    last = now; ++balls; window.__balls = balls;
    gl.bindFramebuffer(gl.FRAMEBUFFER, fb); gl.viewport(0, 0, 960, 640);
    gl.clear(gl.COLOR_BUFFER_BIT);
    quad(background, 0, 0, 960, 640, 0, 1);
    for (let k = 1; k < ${sprites}; ++k) quad(sheet, 264 + 65 * (k % 10), 97 + 50 * (Math.floor(k / 10) % 9), 60, 46, (k % 4) / 4, (k % 4 + 1) / 4);
    labels.forEach(([t, w, h], i) => quad(t, 284 + 65 * (i % 10), 108 + 50 * (Math.floor(i / 10) % 9), w, h, 0, 1));
    gl.bindFramebuffer(gl.FRAMEBUFFER, null); gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    quad(target, 0, 0, 960, 640, 0, 1, true);
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`;
}

async function throttled(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: kSlowdown });
}

// The longest timed task and long task that began within [from, to] of the page's clock.
async function longest(page, from, to) {
  return page.evaluate(
    ([from, to]) => {
      const within = (list) => list.filter(([t]) => t >= from && t <= to).map(([, d]) => d);
      return { task: Math.max(0, ...within(window.__tasks)), long: Math.max(0, ...within(window.__long)) };
    },
    [from, to],
  );
}

async function gameDraw(game, page) {
  await toFastGame(game);
  for (const k of [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]) await game.click(cellAt(k));
  await game.until("ten spots", (s) => s.numberspicked === 10);
  await page.waitForTimeout(500); // the presses' own tasks are over
  await game.click(kAt.StartRoll);
  await game.until("the first ball", (s) => s.marked >= 1, 60000);
  // The balls come out on the game's own clock of frames; asking its state meanwhile would be a
  // task of the page's too, so the draw runs unwatched until its last ball is due.
  const from = await page.evaluate(() => performance.now());
  await page.waitForTimeout(19 * kBallMs + 100);
  const to = await page.evaluate(() => performance.now());
  const s1 = await game.state();
  if (!(s1.marked >= 19 || s1.gameover === 1)) throw new Error(`the draw is at ball ${s1.marked} only`);
  return longest(page, from, to);
}

const kRuns = 3;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function oneGame(kind) {
  const context = await env.browser.newContext(kind);
  await context.addInitScript(timeTasks);
  const page = await context.newPage();
  const g = new Game(page);
  await page.goto(env.server.url + "?seed=11");
  await g.until("the title screen", (s) => s.screen === "GameStart");
  await throttled(context, page);
  const out = await gameDraw(g, page);
  await context.close();
  return out;
}

async function oneFloor(kind) {
  const context = await env.browser.newContext(kind);
  await context.addInitScript(timeTasks);
  const page = await context.newPage();
  await throttled(context, page);
  await page.setContent(floorPage(kSprites, kTexts, kBallMs));
  await page.waitForFunction(() => window.__balls >= 1, null, { timeout: 60000, polling: 20 });
  const from = await page.evaluate(() => performance.now());
  await page.waitForTimeout(19 * kBallMs + 100);
  const to = await page.evaluate(() => performance.now());
  const out = await longest(page, from, to);
  await context.close();
  return out;
}

// The median over kRuns of each run's longest long task (the browser's own measure: the whole
// task, the page's rendering steps included) and of its longest animation-frame callback (the
// script's part alone), game and floor page run by turns.
export async function measureDrawFrames() {
  const kind = { viewport: { width: 844, height: 390 }, isMobile: true };
  const game = { long: [], task: [] };
  const floor = { long: [], task: [] };
  for (let i = 0; i < kRuns; ++i) {
    for (const [into, run] of [[game, oneGame], [floor, oneFloor]]) {
      const r = await run(kind);
      into.long.push(r.long);
      into.task.push(r.task);
    }
  }
  const ms = (v) => `${v.toFixed(0)} ms`;
  // The browser reports tasks of 50 ms or more: a page with none had every task shorter, so a
  // floor without one counts as 50 ms, and a game without one has nothing to compare.
  const kLongTask = 50;
  const long = median(game.long), floorLong = median(floor.long);
  const ratio = long / Math.max(floorLong, kLongTask);
  const shown = (v) => (v > 0 ? ms(v) : `none of ${kLongTask} ms or more`);
  const lines = ["| Measure | Now | Floor page | Budget | |", "| --- | ---: | ---: | --- | --- |"];
  lines.push(`| A draw at CPU ${kSlowdown}x slower: the longest task while its 20 balls come out (median of ${kRuns}; the floor draws ${kSprites} sprites and ${kTexts} texts a ball with bare WebGL) | ${shown(long)} | ${shown(floorLong)} | ≤ ${kBudget}x (${ratio.toFixed(2)}x) | ${ratio <= kBudget ? "met" : "**missed**"} |`);
  lines.push(`| The same: the longest animation-frame callback, the script's own part (median of ${kRuns}) | ${ms(median(game.task))} | ${ms(median(floor.task))} | | |`);
  return lines.join("\n");
}
