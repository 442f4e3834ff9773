// Runs inside the game's module, before main: mounts the store folder on IndexedDB and reads
// it back, so that main finds the values of the last visit. Every flush of the game calls
// Module.persistStore, which writes the folder back in one IndexedDB transaction.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = "/store";
  FS.mkdir(folder);
  Module["storageReady"] = false;
  var sync = { running: false, again: false };
  Module["storeWrites"] = 0;  // flushes that have reached IndexedDB
  Module["storeWriteFailures"] = 0;
  Module["persistStore"] = function () {
    if (!Module["storageReady"]) return;
    if (sync.running) {
      sync.again = true;
      return;
    }
    sync.running = true;
    FS.syncfs(false, function (error) {
      sync.running = false;
      if (error) {
        Module["storeWriteFailures"]++;
        console.warn("dicedare: the browser did not keep the stored values: " + error);
      } else {
        Module["storeWrites"]++;
      }
      if (sync.again) {
        sync.again = false;
        Module["persistStore"]();
      }
    });
  };
  var ready;
  try {
    ready = typeof indexedDB !== "undefined" && indexedDB !== null;
  } catch (e) {
    ready = false;  // some private modes throw on the mere look
  }
  if (!ready) return;
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    return;
  }
  addRunDependency("store");
  FS.syncfs(true, function (error) {
    Module["storageReady"] = !error;
    removeRunDependency("store");
  });
});
