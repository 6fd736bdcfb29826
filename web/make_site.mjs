// Makes the site from the built program: its files under names taken from their content, the page,
// manifest and service worker that name them, and brotli and gzip copies of each file worth it.
// The music tracks (MUSIC_DIR) are content-named too, but neither preloaded nor installed with
// the app: the game fetches a track after its first frame, and the worker keeps what it fetched.
// node make_site.mjs PROGRAM_DIR ICON_DIR SITE_DIR [MUSIC_DIR]
import { createHash } from "node:crypto";
import { promises as fs } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// The program emcc wrote; its loader asks for the other two by these names.
const kProgram = ["velmora-keno.js", "velmora-keno.wasm", "velmora-keno.data"];
// Beside the page under their own names: the manifest and the launchers refer to them so.
const kIcons = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"];
const kCompressed = new Set([".html", ".js", ".wasm", ".data", ".svg", ".webmanifest"]);
const kPlaceholder = "/*@BUILD@*/null";

const digest = (bytes) => createHash("sha256").update(bytes).digest("hex");

// "velmora-keno.js" with content hash h becomes "velmora-keno.<h>.js".
function contentName(name, bytes) {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${digest(bytes).slice(0, 12)}${ext}`;
}

function fill(template, build, what) {
  if (!template.includes(kPlaceholder)) throw new Error(`${what} has no ${kPlaceholder}`);
  return template.replace(kPlaceholder, JSON.stringify(build));
}

export async function makeSite(programDir, iconDir, siteDir, musicDir = null) {
  const files = new Map(); // site name -> bytes
  const renamed = {};
  for (const name of kProgram) {
    const bytes = await fs.readFile(path.join(programDir, name));
    renamed[name] = contentName(name, bytes);
    files.set(renamed[name], bytes);
  }
  const music = {};
  for (const name of musicDir ? (await fs.readdir(musicDir)).filter((n) => n.endsWith(".ogg")).sort() : []) {
    const bytes = await fs.readFile(path.join(musicDir, name));
    music[name] = contentName(name, bytes);
    files.set(music[name], bytes);
  }
  for (const name of kIcons) files.set(name, await fs.readFile(path.join(iconDir, name)));
  for (const name of ["icon.svg", "manifest.webmanifest"])
    files.set(name, await fs.readFile(path.join(here, name)));

  const [page, worker] = await Promise.all(
    ["index.html", "sw.js"].map((name) => fs.readFile(path.join(here, name), "utf8")),
  );
  // The build's name is taken from everything it serves, so any change makes a new one.
  const sum = createHash("sha256").update(page).update(worker);
  for (const [name, bytes] of [...files].sort(([a], [b]) => a.localeCompare(b)))
    sum.update(name).update(bytes);
  const id = sum.digest("hex").slice(0, 12);

  files.set("index.html", Buffer.from(fill(page, { id, files: renamed, music }, "index.html")));
  // What the service worker keeps for offline play: the page as "./" and every file it uses, the
  // music as the game fetches it.
  const tracks = new Set(Object.values(music));
  const cached = ["./", ...[...files.keys()].filter((n) => n !== "index.html" && !tracks.has(n))];
  files.set("sw.js", Buffer.from(fill(worker, { id, files: cached, music: [...tracks] }, "sw.js")));

  await fs.rm(siteDir, { recursive: true, force: true });
  await fs.mkdir(siteDir, { recursive: true });
  await Promise.all(
    [...files].map(async ([name, bytes]) => {
      const file = path.join(siteDir, name);
      await fs.writeFile(file, bytes);
      if (!kCompressed.has(path.extname(name)) || bytes.length < 1024) return;
      const [br, gz] = await Promise.all([
        brotli(bytes, {
          params: {
            [zlib.constants.BROTLI_PARAM_QUALITY]: 9,
            [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
          },
        }),
        gzip(bytes, { level: 9 }),
      ]);
      // A copy only where it saves something (the effects inside the data file hardly shrink).
      if (br.length < bytes.length * 0.95) await fs.writeFile(file + ".br", br);
      if (gz.length < bytes.length * 0.95) await fs.writeFile(file + ".gz", gz);
    }),
  );
  return { id, files: renamed, music };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [programDir, iconDir, siteDir, musicDir] = process.argv.slice(2);
  if (!siteDir) {
    console.error("usage: node make_site.mjs PROGRAM_DIR ICON_DIR SITE_DIR [MUSIC_DIR]");
    process.exit(2);
  }
  try {
    const { id } = await makeSite(programDir, iconDir, siteDir, musicDir || null);
    console.log(`site ${id} in ${siteDir}`);
  } catch (e) {
    console.error(`make_site: ${e.message}`);
    process.exit(1);
  }
}
