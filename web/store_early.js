// Runs at the end of the game's script, while the code is still being fetched and compiled:
// the store's IndexedDB database is opened now, so that reading the stored values back (in
// web/store.js, once the code is ready) finds it open instead of waiting for it then. Where the
// browser refuses, nothing is kept and the read later meets the refusal itself.
(function () {
  try {
    if (typeof indexedDB === "undefined" || indexedDB === null) return;
    IDBFS.getDB("/store", function () {});
  } catch (e) {
    // some private modes throw on the mere look: store.js tells the player
  }
})();
