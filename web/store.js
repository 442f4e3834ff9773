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
    if (write.queued || taken) return;  // taken over: another page writes the store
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
  // The folder goes to IndexedDB whole, in one transaction, as Emscripten's IDBFS lays it out
  // (one record per file by its path), so that IDBFS reads it back at the next start. A write
  // the browser refuses (quota, an aborted transaction, storage evicted with the connection
  // closed under it) or one that stalls is a failed write: the game goes on, the program is
  // told (the player reads that progress is not being saved), and the write is tried again
  // later, on a growing delay, until it is committed.
  var STALLED_MS = 5000;
  var RETRY_MS = [2000, 5000, 15000, 30000];
  var kept = true;  // the last write was committed
  var retry = { timer: 0, count: 0 };
  var told = function (ok) {
    if (ok === kept) return;
    kept = ok;
    if (Module["_dicedare_store_kept"]) Module["_dicedare_store_kept"](ok ? 1 : 0);
  };
  var localEntries = function () {
    var entries = {};
    var check = [folder];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = dir + "/" + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries[path] = { "timestamp": stat.mtime, "mode": stat.mode };
          check.push(path);
        } else if (FS.isFile(stat.mode)) {
          var node = FS.lookupPath(path).node;
          entries[path] = { "timestamp": stat.mtime, "mode": stat.mode,
                            "contents": MEMFS.getFileDataAsTypedArray(node) };
        }
      });
    }
    return entries;
  };
  var forget = function () {
    var db = IDBFS.dbs[folder];
    delete IDBFS.dbs[folder];
    try {
      if (db) db.close();
    } catch (e) {}
  };
  // Calls back once with null when the browser has committed the folder, else with the error.
  var writeFolder = function (callback) {
    var finished = false;
    var finish = function (error) {
      if (finished) return;
      finished = true;
      clearTimeout(stall);
      callback(error);
    };
    var stall = setTimeout(function () { finish(new Error("the write stalled")); }, STALLED_MS);
    IDBFS.getDB(folder, function (error, db) {
      if (error) return finish(error || new Error("no database"));
      try {
        var entries = localEntries();
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () {
          finish(transaction.error || new Error("the transaction was aborted"));
        };
        transaction.onerror = function (e) { e.preventDefault(); };
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        Object.keys(entries).forEach(function (path) { files.put(entries[path], path); });
        // Records of files that are gone (a damaged store put aside under another name).
        files.getAllKeys().onsuccess = function (e) {
          e.target.result.forEach(function (path) {
            if (!entries[path] && String(path).indexOf(folder + "/") === 0) files.delete(path);
          });
        };
      } catch (e) {
        finish(e);
      }
    });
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
    if (!Module["storageReady"] || taken) return;
    if (sync.running) {
      sync.again = true;
      return;
    }
    clearTimeout(retry.timer);
    retry.timer = 0;
    sync.running = true;
    touch();
    writeFolder(function (error) {
      sync.running = false;
      if (error) {
        Module["storeWriteFailures"]++;
        console.warn("dicedare: the browser did not keep the stored values: " + error);
        forget();  // a connection the browser closed or broke is opened anew next time
        told(false);
        if (!sync.again) {
          var delay = RETRY_MS[Math.min(retry.count, RETRY_MS.length - 1)];
          retry.count++;
          retry.timer = setTimeout(Module["persistStore"], delay);
        }
      } else {
        Module["storeWrites"]++;
        retry.count = 0;
        told(true);
      }
      if (sync.again) {
        sync.again = false;
        Module["persistStore"]();
      } else {
        settle();
      }
    });
  };
  // One game per store, as on the desktop: the page that plays holds the store's lock (tabs,
  // windows and the installed app of the site share it). A page that finds it held says the
  // game is open elsewhere and starts only on "Play here", which takes the lock over: the page
  // that had it is asked to stop and answers once its last write has ended, and from then on
  // writes nothing, so that the values read here are never overwritten by its older copy.
  var LOCK = "dicedare-store";
  var taken = false;
  var playing = false;  // this page has held the lock
  var takenOver = function () {
    if (taken) return;
    taken = true;
    clearTimeout(retry.timer);
    write.queued = false;
    told(false);
    if (Module["storeTakenOver"]) Module["storeTakenOver"]();
  };
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(LOCK) : null;
  if (channel) {
    channel.onmessage = function (e) {
      if (!e.data || e.data.take === undefined || !playing) return;
      takenOver();
      var answer = function () { channel.postMessage({ given: e.data.take }); };
      if (sync.running) sync.waiting.push(answer);
      else answer();
    };
  }
  var holdStore = function (then) {
    var locks = navigator.locks;
    if (!locks || typeof locks.request !== "function") return then();
    var hold = function () {
      playing = true;
      return new Promise(function () {});  // held as long as the page lives
    };
    var lost = function () {
      if (playing) takenOver();
    };
    locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) {
        then();
        return hold();
      }
      // Open elsewhere: the game waits for the player's word.
      var playHere = function () {
        locks.request(LOCK, { steal: true }, function () {
          var asked = Math.random().toString(36).slice(2);
          var go = function () {
            if (!asked) return;
            asked = null;
            if (channel) channel.removeEventListener("message", given);
            then();
          };
          var given = function (e) { if (e.data && e.data.given === asked) go(); };
          if (channel) {
            channel.addEventListener("message", given);
            channel.postMessage({ take: asked });
          }
          // A page that does not answer (frozen in the background, closed) writes nothing.
          setTimeout(go, channel ? 1000 : 0);
          return hold();
        }).catch(lost);
      };
      if (Module["storeElsewhere"]) Module["storeElsewhere"](playHere);
      else playHere();
      return null;
    }).catch(lost);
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
  var readWhenOpened = function () {
    var opened = Module["storeDatabase"];
    if (!opened) return readBack();
    opened(function (db) {
      if (db && db.version === IDBFS.DB_VERSION &&
          db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
        IDBFS.dbs[folder] = db;
      else if (db)
        db.close();
      readBack();
    });
  };
  holdStore(readWhenOpened);
})();
