// A small W3C WebDriver client for WebKitGTK's WebKitWebDriver (Debian's webkit2gtk-driver): its
// Back is the browser's own, which skips the history entries WebKit skips, unlike Playwright's.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import net from "node:net";

const kMiniBrowsers = [
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  "/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  "/usr/libexec/webkit2gtk-4.1/MiniBrowser",
];

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One WebKit browser driven through WebDriver; close() ends the session and the driver.
export async function launchWebKit() {
  const browser = process.env.WEBKIT_BROWSER || kMiniBrowsers.find((f) => existsSync(f));
  if (!browser) throw new Error("no WebKitGTK MiniBrowser (Debian's webkit2gtk-driver installs it)");
  if (!process.env.DISPLAY) throw new Error("WebKitGTK needs a display: run under xvfb-run");
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let driverErr = "";
  driver.stderr.on("data", (d) => (driverErr += d));
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const r = await fetch(base + path, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await r.json();
    if (json.value && json.value.error) throw new Error(`WebDriver ${path}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  }
  for (let i = 0; ; ++i) {
    try {
      await call("GET", "/status");
      break;
    } catch (e) {
      if (i > 100) throw new Error(`WebKitWebDriver did not start: ${driverErr || e}`);
      await sleep(50);
    }
  }
  const session = await call("POST", "/session", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: browser, args: ["--automation"] } } },
  });
  const s = (path) => `/session/${session.sessionId}${path}`;
  return {
    goto: (url) => call("POST", s("/url"), { url }),
    url: () => call("GET", s("/url")),
    back: () => call("POST", s("/back"), {}),
    run: (script, ...args) => call("POST", s("/execute/sync"), { script, args }),
    // A mouse click at a point of the viewport, as the player's.
    click: (x, y) =>
      call("POST", s("/actions"), {
        actions: [
          {
            type: "pointer",
            id: "mouse",
            parameters: { pointerType: "mouse" },
            actions: [
              { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
              { type: "pointerDown", button: 0 },
              { type: "pointerUp", button: 0 },
            ],
          },
        ],
      }),
    // A key pressed and let go, as typed: a character, or a WebDriver key code ("\uE007" Enter).
    key: (value) =>
      call("POST", s("/actions"), {
        actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
      }),
    async close() {
      await call("DELETE", s("")).catch(() => {});
      driver.kill();
    },
  };
}
