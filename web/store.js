// Runs at the end of the game's script, while the code is still being compiled: mounts the
// store folder on IndexedDB and reads it back (through the connection the page opened at its
// start, when it has one), so that main finds the values of the last visit and the read does
// not wait for the code. Every write of the store file calls
// Module.persistStore, which writes the folder back in one IndexedDB transaction;
// Module.storeSettled() resolves once every write asked for so far has been committed (the
// frame loop and the page's driver wait for it before anything shows that a flush is done).
(function () {
  var folder = "/store";
  FS.mkdir(folder);
  Module["storageReady"] = false;
  var sync = { running: false, again: false, waiting: [], stamp: 0 };
  Module["storeWrites"] = 0;  // flushes that have reached IndexedDB
  Module["storeWriteFailures"] = 0;
  Module["storePending"] = function () {
    return write.queued || sync.running;
  };
  Module["storeSettled"] = function () {
    if (!Module["storePending"]()) return Promise.resolve();
    return new Promise(function (resolve) { sync.waiting.push(resolve); });
  };
  var settle = function () {
    if (!Module["storePending"]()) sync.waiting.splice(0).forEach(function (resolve) { resolve(); });
  };
  // A flush of the game is written to the store file in a task of its own, after the frame it
  // came with has reached the screen (no frame waits for SQLite), and at once when the page is
  // hidden or left. Until the browser has committed it, the flush counts as under way.
  var write = { queued: false, frame: 0, timer: 0 };
  var writeNow = function () {
    if (!write.queued) return;
    write.queued = false;
    cancelAnimationFrame(write.frame);
    clearTimeout(write.timer);
    Module["_dicedare_write_store"]();
    settle();
  };
  Module["queueStoreWrite"] = function () {
    if (write.queued) return;
    write.queued = true;
    // Once the frames come from animation frames (web/frame_wait: the first has been shown), a
    // task queued in a frame runs after that frame is painted. The very first frame is drawn in
    // the task that starts the game, which a timer could beat to the screen: its write waits
    // for the next animation frame, or for the timer alone where animation frames are held
    // back.
    if (Module["frameStartedAt"] !== undefined || document.hidden) {
      write.timer = setTimeout(writeNow, 0);
      return;
    }
    write.timer = setTimeout(writeNow, 250);
    write.frame = requestAnimationFrame(function () {
      clearTimeout(write.timer);
      write.timer = setTimeout(writeNow, 0);
    });
  };
  addEventListener("pagehide", writeNow);
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) writeNow();
  });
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
        settle();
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
  var readBack = function () {
    FS.syncfs(true, function (error) {
      Module["storageReady"] = !error;
      removeRunDependency("store");
    });
  };
  // The page opened the folder's database while this code was on its way (web/main.js).
  var opened = Module["storeDatabase"];
  if (!opened) return readBack();
  opened(function (db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
      IDBFS.dbs[folder] = db;
    else if (db)
      db.close();
    readBack();
  });
})();
