// Serves the built site: the right types (wasm streams only as application/wasm), the brotli or
// gzip copy a browser accepts, validators for every file, and files named by their content kept
// by browsers for a year. Counts the bytes it sends, for the tests' budgets.
// node web/serve.mjs SITE_DIR [--port N] [--host ADDRESS]   (port 0: any free one); prints the
// address. The default is 127.0.0.1:8080.
import { promises as fs } from "node:fs";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
// make_site.mjs names the program's files velmora-keno.<12 hex digits>.<ext>.
const kContentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;
const kEncodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The encodings a request's Accept-Encoding allows (q=0 refuses one).
function accepted(header = "") {
  const ok = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) ok.add(name);
  }
  return ok;
}

async function statFile(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// Resolves with { url, port, host, root, bytesSent(), bodyBytes(), served(), close() } once the
// server listens; rejects
// with a clear message when the port is taken. `root` may be changed while it runs.
export function serve(siteDir, { port = 0, host = "127.0.0.1" } = {}) {
  const site = { root: path.resolve(siteDir), bodies: [] };
  let closedBytes = 0;
  const sockets = new Set();

  const server = createServer(async (req, res) => {
    const root = site.root;
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    // Nothing outside the site, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const stat = await statFile(file);
    if (!stat) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const ok = accepted(req.headers["accept-encoding"]);
    let body = file;
    let encoding = null;
    let size = stat.size;
    for (const [coding, ext] of kEncodings) {
      if (!ok.has(coding)) continue;
      const packed = await statFile(file + ext);
      if (packed) {
        [body, encoding, size] = [file + ext, coding, packed.size];
        break;
      }
    }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      ETag: etag,
      "Last-Modified": stat.mtime.toUTCString(),
      Vary: "Accept-Encoding",
      // A content-named file never changes; everything else is checked at each use, so a new
      // build shows at the next visit.
      "Cache-Control": kContentNamed.test(name) ? "public, max-age=31536000, immutable" : "no-cache",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    const since = Date.parse(req.headers["if-modified-since"] || "");
    const fresh = req.headers["if-none-match"]
      ? req.headers["if-none-match"].split(",").some((t) => t.trim().replace(/^W\//, "") === etag)
      : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000);
    if (fresh) {
      res.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = size;
    res.writeHead(200, headers);
    site.bodies.push({ name, size: req.method === "HEAD" ? 0 : size });
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    try {
      res.end(await fs.readFile(body));
    } catch {
      res.destroy();
    }
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });

  return new Promise((resolve, reject) => {
    server.once("error", (e) => {
      if (e.code === "EADDRINUSE")
        reject(new Error(`port ${port} on ${host} is taken by another program: pick another with --port N, or --port 0 for any free one`));
      else if (e.code === "EADDRNOTAVAIL")
        reject(new Error(`${host} is not an address of this machine (--host 0.0.0.0 listens on all of them)`));
      else if (e.code === "EACCES")
        reject(new Error(`port ${port} needs privileges this user lacks: pick one above 1023 with --port N`));
      else reject(e);
    });
    server.listen(port, host, () => {
      const bound = server.address();
      const shown = bound.family === "IPv6" ? `[${bound.address}]` : bound.address;
      resolve({
        url: `http://${shown}:${bound.port}/`,
        port: bound.port,
        host: bound.address,
        set root(dir) {
          site.root = path.resolve(dir);
        },
        get root() {
          return site.root;
        },
        // Bytes written to the network: every response with its headers, on every connection.
        bytesSent: () => closedBytes + [...sockets].reduce((n, s) => n + s.bytesWritten, 0),
        // The body bytes of every full response so far whose path matches `pattern`.
        bodyBytes: (pattern) => site.bodies.filter((b) => pattern.test(b.name)).reduce((n, b) => n + b.size, 0),
        // The path of every full response so far, in order.
        served: () => site.bodies.map((b) => b.name),
        close: () =>
          new Promise((done) => {
            for (const s of sockets) s.destroy();
            server.close(done);
          }),
      });
    });
  });
}

function usage(message) {
  if (message) console.error(`serve.mjs: ${message}`);
  console.error("usage: node serve.mjs SITE_DIR [--port N] [--host ADDRESS]");
  process.exit(2);
}

// The addresses a phone on the same network can reach, for a server on every address.
function lanAddresses(port) {
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || [])
      if (!a.internal && a.family === "IPv4") out.push(`http://${a.address}:${port}/`);
  return out;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const argv = process.argv.slice(2);
  let siteDir;
  const options = { port: 8080, host: "127.0.0.1" };
  for (let i = 0; i < argv.length; ++i) {
    const [flag, inline] = argv[i].startsWith("--") ? argv[i].split(/=(.*)/s, 2) : [argv[i]];
    if (flag === "--port" || flag === "--host") {
      const value = inline ?? argv[++i];
      if (value === undefined || value === "") usage(`${flag} needs a value`);
      if (flag === "--port") {
        if (!/^\d+$/.test(value) || Number(value) > 65535) usage(`--port needs a port number, not "${value}"`);
        options.port = Number(value);
      } else {
        options.host = value;
      }
    } else if (!flag.startsWith("--") && siteDir === undefined) {
      siteDir = flag;
    } else if (/^\d+$/.test(flag) && siteDir !== undefined) {
      options.port = Number(flag); // the old form: SITE_DIR PORT
    } else {
      usage(`unknown argument "${argv[i]}"`);
    }
  }
  if (!siteDir) usage();
  if (!(await statFile(path.join(siteDir, "index.html")))) {
    console.error(`serve.mjs: ${siteDir} holds no built site (./scripts/web --build-only makes one)`);
    process.exit(1);
  }
  try {
    const { url, port, host } = await serve(siteDir, options);
    console.log(`Velmora Keno is at ${url} (Ctrl-C stops the server)`);
    if (host === "0.0.0.0" || host === "::")
      for (const lan of lanAddresses(port)) console.log(`  on this network: ${lan}`);
  } catch (e) {
    console.error(`serve.mjs: ${e.message}`);
    process.exit(1);
  }
}
