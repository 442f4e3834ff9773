// Runs inside the game's module, before main.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The game's frame loop gives the page back to the browser itself, once per animation
  // frame; SDL must not yield again inside each present.
  ENV["SDL_EMSCRIPTEN_ASYNCIFY"] = "0";
  // Keys reach the game while the canvas has the focus; typed text comes from the page's own
  // text input (web/dom_layer.js), which SDL's keyboard handlers must leave alone.
  ENV["SDL_EMSCRIPTEN_KEYBOARD_ELEMENT"] = "#canvas";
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

// The one way between the scene's units and the page's CSS pixels (client coordinates, as
// getBoundingClientRect and pointer events give them), as the last frame shows the scene: the
// page's own elements over the scene's boxes, and tests that reach for a control, use these.
// sceneToPage({x, y, w, h}) takes a box of the scene (top-left corner and size) and gives
// {x, y, width, height}; pageToScene(x, y) gives {x, y} in the scene, or null off the scene.
var sceneSpaceBuffer = 0;  // four floats, made at the first call
var sceneSpaceFloats = function (values) {
  if (!sceneSpaceBuffer) sceneSpaceBuffer = _malloc(16);
  HEAPF32.set(values, sceneSpaceBuffer >> 2);
  return sceneSpaceBuffer >> 2;
};
Module["sceneToPage"] = function (box) {
  var at = sceneSpaceFloats([box.x, box.y, box.w, box.h]);
  Module["_dicedare_scene_to_css"](sceneSpaceBuffer);
  var canvas = Module["canvas"].getBoundingClientRect();
  return { x: canvas.left + HEAPF32[at], y: canvas.top + HEAPF32[at + 1],
           width: HEAPF32[at + 2], height: HEAPF32[at + 3] };
};
Module["pageToScene"] = function (x, y) {
  var canvas = Module["canvas"].getBoundingClientRect();
  var at = sceneSpaceFloats([x - canvas.left, y - canvas.top]);
  if (!Module["_dicedare_css_to_scene"](sceneSpaceBuffer)) return null;
  return { x: HEAPF32[at], y: HEAPF32[at + 1] };
};

// What the page's elements over the canvas did (web/dom_layer.js), handed to the program: the
// control by the scene and id the program gave it, and the text element's content around its
// caret. 1 when the program took it up.
Module["pageInput"] = function (what, scene, id, before, after) {
  var put = function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  };
  var a = put(before), b = put(after);
  try {
    return Module["_dicedare_page_input"](what, scene, id, a, b);
  } finally {
    _free(a);
    _free(b);
  }
};
