#pragma once
// The store of the web build: the same SQLite store file as on the desktop, in a folder the
// page keeps in the browser's IndexedDB (web/store.js mounts it before the game starts). A
// flush is written to the file right after the frame it came with, then the folder goes to
// IndexedDB in one transaction; the page counts the flush as under way until then.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store.h"
#include "platform/system_texts.h"

namespace dicedare {

// The texts of the page's notices, in the language of the values stored (none stored: in the
// language the browser prefers).
using NoticeTexts = std::function<SystemTexts(const StoreValues& stored)>;

// Opens the store in `dir` as open_store() does. Where the browser keeps nothing (private
// browsing without storage), the game plays on in memory. Every problem reaches `warn` with
// its detail; the player reads in the page's notice bar, in words of `texts`, that the browser
// keeps nothing, that progress cannot be saved for now or is saved again, or that a damaged
// store was put aside.
std::unique_ptr<Store> open_browser_store(const std::string& dir, const StoreWarn& warn,
                                          std::string& refused, const NoticeTexts& texts);

// The languages the browser prefers, first the most preferred ("fr-FR", "en").
std::vector<std::string> browser_languages();

// Shows a line to the player above the game (the page's notice bar).
void show_page_notice(const std::string& text);

}  // namespace dicedare
