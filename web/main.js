// The page around the game: the arguments of the run (from the query string), the notice bar,
// the full-screen button and the service worker that keeps the site for offline play.
(function () {
  "use strict";
  var query = new URLSearchParams(location.search);
  var args = [];

  // Text from the address or a script, as a message shows it: control characters and the
  // bidirectional controls that would reorder what follows are escaped.
  var printable = function (text) {
    return String(text).replace(/[\u0000-\u001f\u007f-\u009f\u202a-\u202e\u2066-\u2069]/g,
      function (c) {
        var code = c.charCodeAt(0);
        return code < 0x80 ? "\\x" + ("0" + code.toString(16)).slice(-2)
          : "\\u" + ("000" + code.toString(16)).slice(-4);
      });
  };
  // The page's own words, in the browser's language (the game's own words follow the language
  // the player chooses, which is not known before the game runs), else in English. The site's
  // build writes them here from the text files of the languages.
  var words = (function () {
    var texts = @PAGE_TEXTS@;
    var tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
    for (var i = 0; i < tags.length; i++) {
      var code = String(tags[i]).toLowerCase().split(/[-_]/)[0];
      if (texts[code]) return { code: code, texts: texts[code] };
    }
    return { code: "en", texts: texts.en };
  })();
  document.documentElement.lang = words.code;
  var about = document.getElementById("about");
  about.textContent = words.texts.page_about.split("{version}").join(about.dataset.version);
  var fullscreen = document.getElementById("fullscreen");
  fullscreen.title = words.texts.page_full_screen;
  fullscreen.setAttribute("aria-label", words.texts.page_full_screen);

  var notice = document.getElementById("notice");
  var noticeTimer = 0;
  // A notice goes after a while, unless it says how things stay (`lasting`).
  var showNotice = function (text, lasting) {
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    if (!lasting) noticeTimer = setTimeout(function () { notice.style.display = "none"; }, 12000);
  };

  // The page's panel over everything: what keeps the game from coming or going on, and the one
  // thing to do about it.
  var panel = document.getElementById("panel");
  var showPanel = function (text, label, action) {
    var button = document.getElementById("panel-button");
    document.getElementById("panel-text").textContent = text;
    button.textContent = label;
    button.onclick = action;
    panel.hidden = false;
    button.focus();
  };
  var reload = function () { location.reload(); };

  // Only options that are harmless in a page come from the address. A value the game would
  // refuse would stop it before its first frame: it is left out, the game starts with its
  // default, and the page says so.
  var refused = [];
  var option = function (name, valid, what) {
    var value = query.get(name);
    if (value === null || value === "") return null;
    if (typeof valid === "function" ? valid(value) : valid.test(value)) return value;
    refused.push(name + "=" + printable(value) + " (" + what + ")");
    return null;
  };
  // The game's scenes by number and name (docs/scenes.md).
  var scene = option("scene", /^(?:[0-3]|menu|board2|board4|basic)$/,
    "0 to 3, menu, board2, board4 or basic");
  if (scene) args.push("--scene", scene);
  var seed = option("seed", function (v) {
    return /^[0-9]{1,20}$/.test(v) && BigInt(v) <= BigInt("18446744073709551615");
  }, "a whole number");
  if (seed) args.push("--seed", seed);
  var ads = option("ads", /^(?:on|off)$/, "on or off");
  if (ads) args.push("--ads", ads);
  if (option("store", /^memory$/, "memory")) args.push("--data-dir", ":memory:");
  var renderer = option("renderer", /^(?:software|gpu)$/, "software or gpu");
  if (renderer) args.push("--renderer", renderer);
  // The WebGL the browser would give the game, by its renderer's name: the game draws with it
  // only where it is a GPU's, not a software rasteriser's. Asked now, while the code downloads.
  var webglRenderer = function () {
    try {
      var gl = document.createElement("canvas").getContext("webgl");
      if (!gl) return "";
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return name;
    } catch (e) {
      return "";
    }
  };
  // Less motion where the player asked the system for it; the game follows later changes.
  var lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)")
                                     : null;
  if (lessMotion && lessMotion.matches) args.push("--reduced-motion");
  if (refused.length > 0) {
    var said = words.texts.page_address_refused.split("{options}").join(refused.join(", "));
    console.warn("dicedare: " + said);
    showNotice(said);
  }

  // The store's IndexedDB database is opened now, while the game's code still downloads and
  // compiles: in a new profile the browser takes tens of milliseconds to make it, and the game
  // cannot start before its stored values are read. web/store.js reads the store folder back
  // through this connection. Name, version and layout are those Emscripten's IDBFS gives the
  // folder's database; store.js checks them again before it hands the connection over.
  var storeDatabase = function () {
    var result;  // undefined while the open is under way, then the database or null
    var waiting = [];
    var done = function (db) {
      result = db;
      waiting.splice(0).forEach(function (callback) { callback(db); });
    };
    try {
      var request = indexedDB.open("/store", 21);
      request.onupgradeneeded = function () {
        var files = request.result.objectStoreNames.contains("FILE_DATA")
          ? request.transaction.objectStore("FILE_DATA")
          : request.result.createObjectStore("FILE_DATA");
        if (!files.indexNames.contains("timestamp"))
          files.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = function () { done(request.result); };
      request.onerror = function (e) {
        e.preventDefault();
        done(null);
      };
    } catch (e) {
      done(null);  // no storage here (private modes); store.js finds that out again
    }
    return function (callback) {
      if (result !== undefined) callback(result);
      else waiting.push(callback);
    };
  };

  // The bytes of a download as they come, counted into `into` (its total from the response's
  // length, where the host gives one), in a response the compiler still streams from.
  var counted = function (response, into) {
    into.total = Number(response.headers.get("content-length")) || 0;
    if (!response.body || typeof ReadableStream !== "function") return response;
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) return controller.close();
          into.done += part.value.byteLength;
          controller.enqueue(part.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
    return new Response(stream, { status: response.status, statusText: response.statusText,
                                  headers: response.headers });
  };

  // The game's code is fetched and compiled from now on, while game.js itself still comes and
  // runs: the browser compiles on threads of its own, and game.js then only instantiates what
  // is ready. Code that a host serves with another type than application/wasm cannot be
  // compiled as it streams in: its bytes are compiled whole.
  var loaded = { code: { done: 0, total: 0 }, running: false };
  var code = typeof WebAssembly !== "object"
    ? Promise.reject(new Error("no WebAssembly here"))
    : fetch("game.wasm", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      response = counted(response, loaded.code);
      var type = (response.headers.get("content-type") || "").split(";")[0].trim().toLowerCase();
      if (typeof WebAssembly.compileStreaming === "function" && type === "application/wasm")
        return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then(WebAssembly.compile);
    });

  var lines = [];  // what the game printed, for the page's tests and for people looking
  window.dicedare = { output: lines };

  var scriptText = typeof window.dicedareScript === "string" ? window.dicedareScript : null;
  var scriptUrl = query.get("script");

  var canvas = document.getElementById("canvas");
  // The page's own loading line shows only when the game is slow to come (a slow network): on
  // a quick start, laying out its text would cost a search for a face before the first frame.
  var loading = document.getElementById("loading");
  var showLoading = setTimeout(function () { loading.hidden = false; }, 500);
  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: function (imports, done) {
      code.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          done(instance, module);
        });
      }).catch(function (e) {
        console.warn("dicedare: the game's code did not load: " + e);
        downloadFailed();
      });
      return {};
    },
    storeDatabase: query.get("store") === "memory" ? null : storeDatabase(),
    webglRenderer: renderer ? "" : webglRenderer(),
    print: function (line) {
      lines.push(line);
      console.log(line);
    },
    printErr: function (line) {
      console.warn(line);
    },
    notice: function (text) { showNotice(text); },
    // Another tab or window of the site plays with the store: this one waits for the player.
    storeElsewhere: function (playHere) {
      clearTimeout(showLoading);
      loading.hidden = true;
      showPanel(words.texts.page_open_elsewhere, words.texts.page_play_here, function () {
        panel.hidden = true;
        playHere();
      });
    },
    // ... and took the store over from this one, which writes nothing from now on.
    storeTakenOver: function () { showNotice(words.texts.page_taken_over, true); },
    sceneShown: function (number) { inMenu(number === 0); },
    onAbort: function () { fault(); },
    preRun: [function () {
      var put = function (text) {
        FS.writeFile("/script.txt", text);
        args.push("--script", "/script.txt");
      };
      if (scriptText !== null) {
        put(scriptText);
      } else if (scriptUrl) {
        var url = new URL(scriptUrl, location.href);
        if (url.origin !== location.origin) {
          console.warn("dicedare: a script comes from this site only, not " +
            printable(url.origin));
          return;
        }
        addRunDependency("script");
        // A redirect may lead off the site: the browser refuses it in the same-origin mode, and
        // the address the text finally came from is checked again.
        fetch(url, { mode: "same-origin", credentials: "same-origin" }).then(function (r) {
          var from = r.url ? new URL(r.url).origin : "an unknown address";
          if (from !== location.origin) throw new Error("it came from " + printable(from));
          if (!r.ok) throw new Error(r.status + " " + printable(r.statusText));
          return r.text();
        }).then(put, function (e) {
          console.warn("dicedare: cannot read the script " + printable(url) +
            " (a script comes from this site only, where it is redirected too): " +
            printable(e.message || e));
        }).then(function () { removeRunDependency("script"); });
      }
    }],
    onRuntimeInitialized: function () {
      loaded.running = true;
      clearTimeout(showLoading);
      loading.hidden = true;
      canvas.focus();
      if (lessMotion && lessMotion.addEventListener) {
        lessMotion.addEventListener("change", function () {
          Module._dicedare_reduced_motion(lessMotion.matches ? 1 : 0);
        });
      }
      keepFullscreenButtonClear();
    },
  };

  // The load shows how far it is, in bytes of the total: the code (counted above) and the
  // data package (whose download Emscripten's loader reports on Module). A download that fails,
  // or brings no byte for a while, says so and offers to try again.
  var STALLED_MS = window.dicedareStalledMs || 20000;  // tests shorten it
  var LOAD_BYTES = @LOAD_BYTES@;  // the code and the data, as the site's build wrote them
  var progress = document.getElementById("progress");
  var megabytes = function (bytes) { return (bytes / 1048576).toFixed(1); };
  var lastDone = -1, lastMoved = Date.now(), failed = false;
  var downloadFailed = function () {
    if (failed || loaded.running) return;
    failed = true;
    clearTimeout(showLoading);
    loading.hidden = true;
    showPanel(words.texts.page_download_failed, words.texts.page_retry, reload);
  };
  var watchLoad = setInterval(function () {
    if (loaded.running || failed) return clearInterval(watchLoad);
    var done = loaded.code.done, total = loaded.code.total;
    var data = window.Module.dataFileDownloads || {};
    var complete = loaded.code.total > 0 && loaded.code.done >= loaded.code.total;
    var urls = Object.keys(data);
    if (urls.length === 0) complete = false;
    urls.forEach(function (url) {
      done += data[url].loaded || 0;
      total += data[url].total || 0;
      if (!(data[url].total > 0 && data[url].loaded >= data[url].total)) complete = false;
    });
    total = Math.max(total, LOAD_BYTES);
    if (total > 0) {
      progress.textContent = words.texts.page_loading.split("{done}").join(megabytes(done))
        .split("{total}").join(megabytes(Math.max(total, done)));
    }
    if (done !== lastDone) {
      lastDone = done;
      lastMoved = Date.now();
    } else if (Date.now() - lastMoved > STALLED_MS && !complete && panel.hidden) {
      downloadFailed();
    }
  }, 200);

  // Whatever goes wrong never leaves a black, dead page: before the game runs, it is a
  // download that failed (Emscripten's loader throws when its data does not come); after, the
  // page says the game stopped and offers to reload it.
  var fault = function () {
    if (!loaded.running) return downloadFailed();
    showPanel(words.texts.page_fault, words.texts.page_reload, reload);
  };
  addEventListener("error", function (e) {
    var from = location.origin;
    try {
      if (e.filename) from = new URL(e.filename, location.href).origin;
    } catch (error) {
      from = null;
    }
    if (from !== location.origin) return;  // an extension's script, not the page's
    console.warn("dicedare: " + (e.message || e));
    fault();
  });

  // The screen stays awake on a board (the players read and pass the phone, nobody touches it
  // for a minute) and may sleep in the menu; a hidden page loses its lock, and takes it again
  // when it shows on a board.
  var wake = { wanted: false, lock: null, asking: false };
  var keepAwake = function () {
    if (!wake.wanted || wake.lock || wake.asking || document.hidden) return;
    if (!navigator.wakeLock || typeof navigator.wakeLock.request !== "function") return;
    wake.asking = true;
    navigator.wakeLock.request("screen").then(function (lock) {
      wake.asking = false;
      if (!wake.wanted) return lock.release();
      wake.lock = lock;
      lock.addEventListener("release", function () { if (wake.lock === lock) wake.lock = null; });
    }).catch(function (e) {
      wake.asking = false;
      console.warn("dicedare: the screen may sleep: " + e);
    });
  };
  var letSleep = function () {
    wake.wanted = false;
    var lock = wake.lock;
    wake.lock = null;
    if (lock) lock.release().catch(function () {});
  };
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) {
      var lock = wake.lock;  // the browser lets it go too
      wake.lock = null;
      if (lock) lock.release().catch(function () {});
    } else {
      keepAwake();
    }
  });
  window.dicedare.awake = function () { return !!wake.lock && !wake.lock.released; };

  // In the menu, where the browser can: installing the site as an app, and sharing its address.
  var menuShown = false, installOffer = null;
  var install = document.getElementById("install");
  var share = document.getElementById("share");
  install.textContent = words.texts.page_install;
  share.textContent = words.texts.page_share;
  var canShare = typeof navigator.share === "function";
  var pageButtons = function () {
    install.hidden = !(menuShown && installOffer);
    share.hidden = !(menuShown && canShare);
    if (typeof placeFullscreenButton === "function") placeFullscreenButton();
  };
  var inMenu = function (menu) {
    menuShown = menu;
    if (menu) letSleep();
    else {
      wake.wanted = true;
      keepAwake();
    }
    pageButtons();
  };
  addEventListener("beforeinstallprompt", function (e) {
    e.preventDefault();  // offered by the page's own button, in the menu
    installOffer = e;
    pageButtons();
  });
  addEventListener("appinstalled", function () {
    installOffer = null;
    pageButtons();
  });
  install.addEventListener("click", function () {
    var offer = installOffer;
    installOffer = null;
    pageButtons();
    if (offer) offer.prompt().catch(function (e) { console.warn("dicedare: " + e); });
    canvas.focus();
  });
  share.addEventListener("click", function () {
    // The site's address: none of the page's options (a script, a seed) goes with it.
    navigator.share({ title: document.title, url: location.origin + location.pathname })
      .catch(function () {});  // the player closed the sheet
  });

  // The full-screen button sits in a corner of the canvas where no control lies now: the first
  // free one of the four, looked for again when the page's size changes, after every tap and
  // every second (a panel may have opened); hidden while every corner has a control. The menu's
  // Install and Share buttons take another free corner the same way, or stay out of sight.
  var pageButtonsBox = document.getElementById("pagebuttons");
  var freeCorner = function (test, box, width, height, taken) {
    var edge = 6;
    var corners = [["right", "bottom"], ["left", "bottom"], ["right", "top"], ["left", "top"]];
    for (var i = 0; i < corners.length; i++) {
      if (i === taken) continue;
      var x0 = corners[i][0] === "left" ? edge : box.width - edge - width;
      var y0 = corners[i][1] === "top" ? edge : box.height - edge - height;
      if (x0 < 0 || y0 < 0) continue;
      if (test(x0 - 2, y0 - 2, x0 + width + 2, y0 + height + 2, box.width, box.height) === 0) {
        return { corner: i, left: box.left + x0, top: box.top + y0 };
      }
    }
    return null;
  };
  var putAt = function (element, place) {
    element.style.right = element.style.bottom = "auto";
    element.style.left = place.left + "px";
    element.style.top = place.top + "px";
  };
  var placeFullscreenButton = function () {
    var test = Module._dicedare_controls_in;
    if (!test) return;
    var box = canvas.getBoundingClientRect();
    var place = freeCorner(test, box, 40, 40, -1);
    if (place) putAt(fullscreen, place);
    fullscreen.hidden = !place;
    // The page's own buttons, measured where they stand now (nothing shown: nothing to place).
    pageButtonsBox.style.visibility = "hidden";
    var size = pageButtonsBox.getBoundingClientRect();
    if (size.width === 0 || size.height === 0) return;
    var their = freeCorner(test, box, size.width, size.height, place ? place.corner : -1);
    if (their) {
      putAt(pageButtonsBox, their);
      pageButtonsBox.style.visibility = "";
    }
  };
  var keepFullscreenButtonClear = function () {
    placeFullscreenButton();
    window.addEventListener("resize", placeFullscreenButton);
    // After a tap the frame that answers it comes first.
    canvas.addEventListener("pointerup", function () { setTimeout(placeFullscreenButton, 50); });
    setInterval(placeFullscreenButton, 1000);
  };
  window.dicedare.placeFullscreenButton = function () { placeFullscreenButton(); };

  fullscreen.addEventListener("click", function () {
    var root = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(function () {});
    }
    canvas.focus();
  });

  // A touch the browser cancels (the system took the gesture, the page lost the touch) is no
  // tap, but SDL reports it as a finger lifting where it was: the game sees it move far off the
  // canvas and lift there, where it presses nothing. Where touches cannot be made (older
  // Safari) the cancel goes through as it is.
  canvas.addEventListener("touchcancel", function (e) {
    var events;
    try {
      var list = function (touches) { return Array.prototype.slice.call(touches); };
      var gone = Array.prototype.map.call(e.changedTouches, function (t) {
        return new Touch({ identifier: t.identifier, target: canvas, clientX: -1e5,
                           clientY: -1e5, screenX: -1e5, screenY: -1e5, pageX: -1e5,
                           pageY: -1e5 });
      });
      events = ["touchmove", "touchend"].map(function (type) {
        return new TouchEvent(type, { touches: list(e.touches), changedTouches: gone,
                                      targetTouches: list(e.targetTouches) });
      });
    } catch (error) {
      return;
    }
    e.stopImmediatePropagation();
    events.forEach(function (away) { canvas.dispatchEvent(away); });
  }, true);

  // The offline copy: the worker is registered now, and once the game runs (everything it
  // needs has been fetched) it is asked to keep the site, from what the browser already has.
  // window.dicedare.offline resolves with whether the copy is complete.
  var offline = { done: null };
  window.dicedare.offline = new Promise(function (resolve) { offline.done = resolve; });
  if ("serviceWorker" in navigator && query.get("offline") !== "off") {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("dicedare: no offline copy: " + e);
      offline.done(false);
    });
    var keepSite = function () {
      navigator.serviceWorker.ready.then(function (registration) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function (e) { offline.done(!!(e.data && e.data.complete)); };
        registration.active.postMessage({ keep: true }, [channel.port2]);
      }).catch(function (e) {
        console.warn("dicedare: no offline copy: " + e);
        offline.done(false);
      });
    };
    var ranAlready = loaded.running;
    if (ranAlready) keepSite();
    else {
      var ran = window.Module.onRuntimeInitialized;
      window.Module.onRuntimeInitialized = function () {
        ran();
        keepSite();
      };
    }
  } else {
    offline.done(false);
  }
})();
