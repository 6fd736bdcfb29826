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

// emcc's file packager writes a random package_uuid into the loader at every link, so two builds of
// the same sources would differ and every returning player download the program again. It only
// names the data file (for a cache of it this build does not use): the data file's own hash names
// it as well, and the same build gives the same bytes.
function stableLoader(loader, data) {
  const text = loader.toString("utf8");
  const uuid = /"package_uuid":\s*"[0-9a-f-]{36}"/g;
  const found = text.match(uuid) || [];
  if (found.length !== 1) throw new Error(`the loader has ${found.length} package_uuid, not one`);
  const h = digest(data);
  const stable = `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20, 32)}`;
  return Buffer.from(text.replace(uuid, `"package_uuid":"${stable}"`));
}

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
  const data = await fs.readFile(path.join(programDir, "velmora-keno.data"));
  for (const name of kProgram) {
    let bytes = await fs.readFile(path.join(programDir, name));
    if (name === "velmora-keno.js") bytes = stableLoader(bytes, data);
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

  // What the service worker keeps for offline play: the page as "./" and the program's files,
  // the music as the game fetches it. The page puts them into the worker's cache itself on a
  // first visit, from what it loaded, so nothing is downloaded twice. The icons and the manifest
  // are the browser's own loads, for its tab and its launcher; the game needs none of them.
  const cached = ["./", ...Object.values(renamed)];
  const tracks = new Set(Object.values(music));
  // The cards' icon is drawn from the page itself: a browser loads the icon file for its tab
  // already, and WebKit would not give that load to the page's image (nor to the offline cache).
  const icon = `data:image/svg+xml;base64,${files.get("icon.svg").toString("base64")}`;
  const drawn = page.replaceAll('<img src="icon.svg"', `<img src="${icon}"`);
  files.set("index.html", Buffer.from(fill(drawn, { id, files: renamed, music, offline: cached }, "index.html")));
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
            [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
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
