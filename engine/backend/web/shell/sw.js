// Keeps the game on the device: every file of a build, once fetched, in that
// build's own cache ("tidymoor-<build>"), so that after one visit the game
// opens and plays with no network. Every address but the page's own carries
// its build ("?v=<build>"), so a page is only ever given its own build's
// files; a new build gets a new cache, and the old one goes as a whole once
// the new build's worker takes over.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "tidymoor-" + BUILD;
// What the page needs before anything else, kept when this worker is installed.
const SHELL = @SHELL@;
// How long the page's address waits for the network before the kept copy opens.
const NETWORK_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of SHELL) {
      const url = new URL(name, self.registration.scope).href;
      if (!(await cache.match(url))) await cache.add(new Request(url, { cache: "no-cache" }));
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("tidymoor-") && name !== CACHE) await caches.delete(name);
  })());
});

// The build a kept address belongs to: its "v", else this worker's.
function buildOf(url) { return url.searchParams.get("v") || BUILD; }

async function keep(request, response, build) {
  if (!response.ok || response.type !== "basic") return;
  const cache = await caches.open("tidymoor-" + build);
  await cache.put(request, response);
}

// The page itself: the newest from the network when it answers soon enough
// (it names the build it runs), else the kept one.
async function page(request) {
  const cache = await caches.open(CACHE);
  const key = new URL("index.html", self.registration.scope).href;
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((_, reject) => setTimeout(() => reject(new Error("no answer")), NETWORK_WAIT_MS)),
    ]);
    if (response.ok) {
      const text = await response.clone().text();
      const named = /<meta name="tidymoor-build" content="([^"]*)">/.exec(text);
      const build = named ? named[1] : BUILD;
      const kept = await caches.open("tidymoor-" + build);
      await kept.put(key, response.clone());
    }
    return response;
  } catch (e) {
    const kept = (await cache.match(key)) || (await caches.match(key));
    if (kept) return kept;
    throw e;
  }
}

async function file(request) {
  const kept = await caches.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  const url = new URL(request.url);
  keep(request, response.clone(), buildOf(url)).catch(() => {});
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});
