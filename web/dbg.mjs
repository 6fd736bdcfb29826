import { serve } from "./serve.mjs";
import { chromium } from "playwright-core";
const server = await serve("../build-web/site");
const b = await chromium.launch({ executablePath: "/usr/bin/chromium" });
const p = await b.newPage();
p.on("console", (m) => console.log("console:", m.text()));
await p.goto(server.url + "?seed=11");
await p.waitForFunction(() => window.Module && Module.firstFrameAt > 0);
await p.waitForTimeout(500);
await p.evaluate(() => {
  const pad = { id: "Test controller (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1, axes: [0,0,0,0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  pad.buttons[0] = { pressed: true, touched: true, value: 1 };
  window.testPad = pad;
  navigator.getGamepads = () => [pad];
  const e = new Event("gamepadconnected"); e.gamepad = pad; window.dispatchEvent(e);
});
await p.waitForTimeout(1000);
console.log(await p.evaluate(() => document.getElementById("said").textContent));
await b.close(); await server.close();
