// Keeps the site for offline play. The first visit already fetched the page, its code and its
// data: once the game runs, the page asks the worker to keep them, and the worker takes each
// from the browser's own cache (no second download) when its bytes are this build's, and from
// the network only when they are not. Of the faces the page fetches on demand, only those the
// game's own texts need are kept with the site; the faces of typed scripts are kept once a
// text has fetched them.
// The build writes the file list, with the start of each file's SHA-256, and a version made
// from the files' contents: a new version fills a new cache, and the old one is dropped once
// the new worker takes over.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var CACHE = "dicedare-" + VERSION;

var olderCopies = function () {
  return caches.keys().then(function (names) {
    return names.filter(function (n) { return n.indexOf("dicedare-") === 0 && n !== CACHE; });
  });
};

// A new version replacing an older copy fills its own copy before it takes over (mostly from
// the network: its files changed), so the older copy is dropped only once the new one holds
// the site: a link lost halfway leaves the player a copy to play from. On a first visit the
// copy waits for the page's word that the game runs, and costs no second download.
self.addEventListener("install", function (event) {
  event.waitUntil(olderCopies().then(function (older) {
    if (older.length > 0) return fill();
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(olderCopies().then(function (older) {
    return Promise.all(older.map(function (n) { return caches.delete(n); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

var hex = function (buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return ("0" + b.toString(16)).slice(-2);
  }).join("");
};
// The file from the browser's cache or the network, as `mode` says; null unless its bytes are
// the ones this build lists.
var fetchChecked = function (name, mode) {
  return fetch(new Request(name, { cache: mode, credentials: "same-origin" }))
    .then(function (response) {
      if (!response.ok) return null;
      return response.clone().arrayBuffer().then(function (bytes) {
        return crypto.subtle.digest("SHA-256", bytes);
      }).then(function (digest) {
        return hex(digest).slice(0, FILES[name].length) === FILES[name] ? response : null;
      });
    }).catch(function () { return null; });
};
var filling = null;
var fill = function () {
  if (filling) return filling;
  filling = caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (name) {
      return cache.match(name).then(function (hit) {
        if (hit) return true;
        return fetchChecked(name, "force-cache").then(function (response) {
          return response || fetchChecked(name, "no-cache");
        }).then(function (response) {
          return response ? cache.put(name, response).then(function () { return true; }) : false;
        });
      });
    }));
  }).then(function (kept) {
    filling = null;
    return kept.every(Boolean);
  }, function () {
    filling = null;
    return false;
  });
  return filling;
};

// The page's word that the game runs: the copy is completed, and the page hears whether it is.
self.addEventListener("message", function (event) {
  if (!event.data || event.data.keep !== true) return;
  var port = event.ports && event.ports[0];
  event.waitUntil(fill().then(function (complete) {
    if (port) port.postMessage({ complete: complete });
  }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page is kept under its folder's address, and found whatever its query string.
  var scope = new URL(self.registration.scope);
  var key = url.pathname === scope.pathname + "index.html" ? scope.pathname : event.request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        if (response.ok && url.pathname.indexOf("/fonts/") >= 0) cache.put(event.request, response.clone());
        return response;
      });
    });
  }));
});
