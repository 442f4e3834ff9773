#pragma once
// The store of the web build: the same SQLite store file as on the desktop, in a folder the
// page keeps in the browser's IndexedDB (web/store.js mounts it before the game starts). A
// flush is written to the file right after the frame it came with, then the folder goes to
// IndexedDB in one transaction; the page counts the flush as under way until then.

#include <functional>
#include <memory>
#include <string>

#include "platform/store.h"

namespace dicedare {

// Opens the store in `dir` as open_store() does. Where the browser keeps nothing (private
// browsing without storage), the game plays on in memory; `warn` tells the player either way.
std::unique_ptr<Store> open_browser_store(const std::string& dir, const StoreWarn& warn,
                                          std::string& refused);

// Shows a line to the player above the game (the page's notice bar).
void show_page_notice(const std::string& text);

}  // namespace dicedare
