// The game without a pointer in the browser: a round by the keyboard alone, heard through the
// page's live region as a screen reader hears it, and a game controller's buttons.
import assert from "node:assert/strict";
import { openGame, shoot } from "./harness.mjs";

export const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// Keeps every text the live region takes, in order, in window.heard.
const listen = (page) =>
  page.evaluate(() => {
    window.heard = [];
    const said = document.getElementById("said");
    new MutationObserver(() => window.heard.push(said.textContent.trim())).observe(said, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
const heard = (page) => page.evaluate(() => window.heard);
// A message that is the text, or ends with it (a frame's words go out as one message).
async function hear(page, text) {
  await page.waitForFunction((t) => window.heard.some((h) => h === t || h.endsWith(". " + t)), text, {
    timeout: 20000,
  });
}

test("a round by the keyboard alone, heard through the live region", async () => {
  const { context, page, game } = await openGame();
  const canvas = page.locator("#canvas");
  assert.equal(await canvas.getAttribute("aria-label"), "Velmora Keno");
  assert.match(await page.locator("#controls").textContent(), /arrow keys move the focus/);
  const region = page.locator("#said");
  assert.equal(await region.getAttribute("aria-live"), "polite");
  await listen(page);

  await page.keyboard.press("ArrowDown"); // the first key shows the focus where it is
  await hear(page, "PLAY KENO");
  await page.keyboard.press("Enter");
  await game.until("the game screen", (s) => s.screen === "ClassicRoom");
  await hear(page, "1, unavailable"); // no bet yet: the board takes no press
  await page.keyboard.press("m");
  await game.until("the highest bet", (s) => s.bet === 10);
  await hear(page, "1");
  for (const k of [1, 2, 3]) {
    if (k > 1) {
      await page.keyboard.press("ArrowRight");
      await hear(page, String(k));
    }
    await page.keyboard.press("Enter");
    await game.until(`spot ${k} marked`, (s) => s[`n[${k}]`] === 1);
    await hear(page, `${k}, marked`);
  }
  shoot("keys-focus.png", await page.screenshot());
  await page.keyboard.press(" ");
  await game.until("the draw", (s) => s.ispicking === 1);
  const s = await game.until("the settlement", (s) => s.gameover === 1 && s.ispicking === 0, 60000);
  // The draw's words and their pace: words_test.mjs.
  const result = `${s.hit} ${s.hit === 1 ? "hit" : "hits"}, paid ${s.paid} ${s.paid === 1 ? "credit" : "credits"}, balance ${s.credits} credits`;
  await hear(page, result);
  const all = await heard(page);
  assert.ok(all.at(-1).endsWith(result), `the result is said last: ${all.at(-1)}`);
  assert.ok((await region.textContent()).trim().endsWith(result), "the region holds the result");
  await context.close();
});

// Connects a standard-mapping controller with A down, as a browser shows one; `letGo`: A comes up
// in the same task, before the game can read the pad.
const connectPad = (letGo) => {
  const up = () => ({ pressed: false, touched: false, value: 0 });
  const pad = {
    id: "Test controller (STANDARD GAMEPAD)",
    index: 0,
    connected: true,
    mapping: "standard",
    timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, up),
  };
  pad.buttons[0] = { pressed: true, touched: true, value: 1 };
  window.testPad = pad;
  navigator.getGamepads = () => [pad];
  const e = new Event("gamepadconnected");
  e.gamepad = pad;
  window.dispatchEvent(e);
  if (letGo) {
    pad.buttons[0] = up();
    pad.timestamp += 1;
  }
};

test("a game controller: its first press, the one that shows it to the browser, is taken; its buttons as the keys", async () => {
  // A standard-mapping controller as the browser shows one: only once a button is pressed, so
  // A is down as it connects; here let go at once, before the game has read the pad.
  {
    const { context, page } = await openGame();
    await listen(page);
    await page.evaluate(connectPad, true);
    await hear(page, "PLAY KENO");
    await context.close();
  }
  const { context, page, game } = await openGame();
  await listen(page);
  // Here A is held until the game has taken it.
  await page.evaluate(connectPad, false);
  // That press shows the focus on PLAY KENO, as a first key does; it is let go once heard.
  await hear(page, "PLAY KENO");
  const setButton = (b, down) =>
    page.evaluate(
      ([b, down]) => {
        testPad.buttons[b] = { pressed: down, touched: down, value: down ? 1 : 0 };
        testPad.timestamp += 1;
      },
      [b, down],
    );
  // A let-go shows in the game only as the pad is read again, at the next frames.
  const frames = (n) =>
    page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
          next(n);
        }),
      n,
    );
  await setButton(0, false);
  await frames(2);
  // Each later press is held until the game has taken it: the focus moves, or the screen or the
  // state changes; then it is let go, and the release seen before the next.
  const press = async (button, what, taken) => {
    await setButton(button, true);
    const s = await game.until(what, taken);
    await setButton(button, false);
    await frames(2);
    return s;
  };
  const [A, B, X, , , , , , , , , , , , , kRight] = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15];
  await press(A, "the game screen", (s) => s.screen === "ClassicRoom");
  await press(X, "BET ONE", (s) => s.bet === 1);
  await press(A, "spot 1", (s) => s["n[1]"] === 1);
  await setButton(kRight, true);
  await hear(page, "2");
  await setButton(kRight, false);
  await frames(2);
  await press(A, "spot 2", (s) => s["n[2]"] === 1 && s.numberspicked === 2);
  await press(B, "Back to the title screen", (s) => s.screen === "GameStart");
  await context.close();
});
