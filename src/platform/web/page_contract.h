#pragma once
// What the program shares with the page's JavaScript, declared for the program's side:
// web/page_contract.json declares the same for the page's side, with who sets each name, and
// the page_contract test fails when the two lists differ or when the program's JavaScript (the
// EM_JS functions of platform/web/) uses a name on the page's Module object that is not here.

#include <string_view>

namespace dicedare {

// The names on Module that the program's JavaScript reads or sets (beside Emscripten's own:
// SDL2, canvas).
inline constexpr std::string_view page_module_names[] = {
    "canvasResized", "audioUnlocked",   "domLayer",       "firstFrameAt", "fontRequests",
    "fontsArrived",  "frameCosts",      "frameStartedAt", "notice",       "persistStore",
    "presented",     "queueStoreWrite", "sceneShown",     "storageReady", "storePending",
    "storeSettled",  "wakeFrameLoop",   "webglRenderer",
};

// The functions the program exports to the page (extern "C", EMSCRIPTEN_KEEPALIVE).
inline constexpr std::string_view page_exports[] = {
    "dicedare_controls_in",    "dicedare_css_to_scene", "dicedare_page_input",
    "dicedare_reduced_motion", "dicedare_scene_to_css", "dicedare_script",
    "dicedare_store_kept",     "dicedare_work_ahead",   "dicedare_write_store",
};

}  // namespace dicedare
