// Runs inside the game's module, before main.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The game's frame loop gives the page back to the browser itself, once per animation
  // frame; SDL must not yield again inside each present.
  ENV["SDL_EMSCRIPTEN_ASYNCIFY"] = "0";
});

// Runs automation commands against the game as it plays, between two frames (see
// docs/automation.md); resolves with the driver's exit code once what the commands flushed is
// committed to the browser's storage. The lines go to Module.print.
Module["runScript"] = function (text) {
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  var rc;
  try {
    rc = Module["_dicedare_script"](buffer);
  } finally {
    _free(buffer);
  }
  // The frame loop may be asleep (nothing moved): what the commands changed is drawn now.
  if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"]();
  var settled = Module["storeSettled"] ? Module["storeSettled"]() : Promise.resolve();
  return settled.then(function () { return rc; });
};
