// Keeps every file of the site, so that after the first visit the game starts with no network;
// the whole CJK and emoji faces, fetched only for typed texts, are kept once fetched.
// The build writes the file list and a version made from the files' contents: a new version
// fills a new cache, and the old one is dropped once the new worker takes over.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var CACHE = "dicedare-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf("dicedare-") === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is found whatever its query string.
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        if (response.ok && url.pathname.indexOf("/fonts/") >= 0) cache.put(event.request, response.clone());
        return response;
      });
    });
  }));
});
