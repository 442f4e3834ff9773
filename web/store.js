// Runs inside the game's module, before main: mounts the store folder on IndexedDB and reads
// it back, so that main finds the values of the last visit. Every flush of the game calls
// Module.persistStore, which writes the folder back in one IndexedDB transaction;
// Module.storeSettled() resolves once every write asked for so far has been committed (the
// frame loop and the page's driver wait for it before anything shows that a flush is done).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = "/store";
  FS.mkdir(folder);
  Module["storageReady"] = false;
  var sync = { running: false, again: false, waiting: [], stamp: 0 };
  Module["storeWrites"] = 0;  // flushes that have reached IndexedDB
  Module["storeWriteFailures"] = 0;
  Module["storePending"] = function () {
    return sync.running;
  };
  Module["storeSettled"] = function () {
    if (!sync.running) return Promise.resolve();
    return new Promise(function (resolve) { sync.waiting.push(resolve); });
  };
  // The folder is written back by the files' times: two writes within one millisecond must
  // still differ from what IndexedDB holds.
  var touch = function () {
    var now = Math.max(Date.now(), sync.stamp + 1);
    sync.stamp = now;
    FS.readdir(folder).forEach(function (name) {
      var file = folder + "/" + name;
      if (name !== "." && name !== ".." && FS.isFile(FS.stat(file).mode)) FS.utime(file, now, now);
    });
  };
  Module["persistStore"] = function () {
    if (!Module["storageReady"]) return;
    if (sync.running) {
      sync.again = true;
      return;
    }
    sync.running = true;
    touch();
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
      } else {
        sync.waiting.splice(0).forEach(function (resolve) { resolve(); });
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
