// Velmora Keno's service worker: keeps one build for offline play, in a cache named after the
// build, and lets a new build replace it whole. make_site.mjs fills in the build below.
"use strict";
const build = /*@BUILD@*/null;
const cacheName = "velmora-keno-" + build.id;

self.addEventListener("install", (event) => {
  // The page registers this worker once its game runs, after it put the program's files it
  // fetched into this cache: the rest come from the browser's HTTP cache or the network, so a
  // first visit downloads each file once.
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => Promise.all(build.files.map((file) => cache.match(file).then((hit) => hit || cache.add(file)))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((n) => n.startsWith("velmora-keno-") && n !== cacheName).map((n) => caches.delete(n)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // The page from the network when there is one (a new build shows at once), else this build's.
    event.respondWith(
      fetch(request).catch(() =>
        caches.open(cacheName).then((cache) => cache.match("./")).then((r) => r || Response.error()),
      ),
    );
    return;
  }
  // Everything else is named by its content, or belongs to this build: the cache first. A music
  // track is not installed with the app, so the first visit stays small: it is kept here the
  // first time the game fetches it through this worker, for the next visit and offline play.
  const track = build.music.some((name) => new URL(name, location.href).pathname === new URL(request.url).pathname);
  event.respondWith(
    caches.open(cacheName).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((cached) => {
        if (cached) return cached;
        return fetch(request).then((response) => {
          if (track && response.ok) cache.put(request, response.clone()).catch(() => {});
          return response;
        });
      }),
    ),
  );
});
