#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace dicedare {

namespace {

// clang-format off
EM_JS(int, browser_storage_ready, (), {
  return Module["storageReady"] ? 1 : 0;
});

EM_JS(void, persist_store_folder, (), {
  if (Module["persistStore"]) Module["persistStore"]();
});

EM_JS(void, queue_store_write, (), {
  Module["queueStoreWrite"]();
});

EM_JS(void, page_notice, (const char* text), {
  if (Module["notice"]) Module["notice"](UTF8ToString(text));
});

EM_JS(char*, preferred_languages, (), {
  var tags = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                  : [navigator.language || ""];
  return stringToNewUTF8(Array.prototype.join.call(tags, ","));
});
// clang-format on

// The page has no threads: a write that cannot be done at once is tried again at a later flush.
StoreTiming page_timing() {
  StoreTiming t;
  t.writer_thread = false;
  return t;
}

class BrowserStore;
BrowserStore* open_store_of_page = nullptr;  // the one the page's writes go to

// The file store under a store that writes behind: a flush is taken at once and written to the
// file, and the folder handed to the browser, in a task of the page's own right after the frame
// (web/store.js), so that no frame waits for SQLite. Until that write is committed the page
// counts the flush as under way: the frame loop and the page's driver wait for it as for the
// browser's commit. On a first visit there is no file yet: it is made by the first write.
class BrowserStore final : public Store {
 public:
  BrowserStore(std::string dir, StoreWarn warn, std::unique_ptr<Store> file, NoticeTexts texts)
      : dir_(std::move(dir)),
        warn_(std::move(warn)),
        file_(std::move(file)),
        texts_(std::move(texts)) {
    if (file_) values_ = file_->values();
    open_store_of_page = this;
  }
  ~BrowserStore() override {
    write_queued();  // the run ends: what it flushed is written now
    if (open_store_of_page == this) open_store_of_page = nullptr;
  }
  BrowserStore(const BrowserStore&) = delete;
  BrowserStore& operator=(const BrowserStore&) = delete;

  // Saving while the file takes the writes and the browser keeps the folder.
  bool saving() const override { return (file_ ? file_->saving() : written_) && kept_; }

  // Writes what the game flushed since the last write; the player hears when that stops or
  // starts working again.
  void write_queued() {
    if (queued_.empty()) return;
    const bool was_saving = saving();
    write_file();
    tell_player(was_saving);
  }

  // Whether the browser committed the folder's last write (web/store.js tries a refused write
  // again later, with no flush asking for it).
  void kept_by_browser(bool kept) {
    const bool was_saving = saving();
    kept_ = kept;
    tell_player(was_saving);
  }

 private:
  void tell_player(bool was_saving) {
    if (saving() == was_saving) return;
    const SystemTexts t = texts_(values_);
    show_page_notice(std::string(saving() ? t.page_saved_again : t.page_not_saved));
  }

  void write_file() {
    if (!file_) {
      std::string refused;
      file_ = open_store(dir_, warn_, refused, page_timing());
      if (!file_) {
        warn_(refused);
        written_ = false;
        return;
      }
    }
    for (const auto& [key, value] : queued_) file_->set(key, value);
    queued_.clear();
    // A file that cannot be written keeps the values and tries again at a later write; the
    // game's next flush asks for one.
    written_ = file_->flush();
    if (written_) persist_store_folder();
  }

 protected:
  bool commit(const StoreValues& changes) override {
    for (const auto& [key, value] : changes) queued_.insert_or_assign(key, value);
    queue_store_write();
    return written_;
  }

 private:
  std::string dir_;
  StoreWarn warn_;
  std::unique_ptr<Store> file_;  // null until the first write on a first visit
  NoticeTexts texts_;
  StoreValues queued_;
  bool written_ = true;  // the last write reached the file
  bool kept_ = true;     // the browser committed the folder's last write
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_write_store() {
  if (open_store_of_page) open_store_of_page->write_queued();
}

extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_store_kept(int kept) {
  if (open_store_of_page) open_store_of_page->kept_by_browser(kept != 0);
}

void show_page_notice(const std::string& text) {
  page_notice(text.c_str());
}

std::vector<std::string> browser_languages() {
  char* joined = preferred_languages();
  std::vector<std::string> tags;
  std::string_view rest = joined ? joined : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (comma != 0) tags.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  std::free(joined);
  return tags;
}

std::unique_ptr<Store> open_browser_store(const std::string& dir, const StoreWarn& warn,
                                          std::string& refused, const NoticeTexts& texts) {
  auto notice = [&texts](const StoreValues& stored, std::string_view SystemTexts::*which) {
    show_page_notice(std::string(texts(stored).*which));
  };
  if (!browser_storage_ready()) {
    warn(
        "this browser keeps no stored values for this page (private browsing?): the game "
        "plays on, but lives and settings are forgotten when the page closes");
    notice({}, &SystemTexts::page_no_storage);
    return std::make_unique<MemoryStore>();
  }
  // Nothing stored yet: the game starts on defaults, and the file is made when there is
  // something to keep.
  std::error_code ec;
  if (!std::filesystem::exists(store_file(dir), ec) && !ec)
    return std::make_unique<BrowserStore>(dir, warn, nullptr, texts);
  // The file's store keeps its warning for later writes: what it holds outlives this call.
  auto warned = std::make_shared<bool>(false);
  auto file = open_store(
      dir,
      [warn, warned](const std::string& message) {
        *warned = true;
        warn(message);
      },
      refused, page_timing());
  if (!file) return nullptr;
  // What opening met: a store that cannot be written, or one that was damaged and put aside
  // for a fresh one.
  if (!file->saving())
    notice(file->values(), &SystemTexts::page_not_saved);
  else if (*warned)
    notice(file->values(), &SystemTexts::page_put_aside);
  return std::make_unique<BrowserStore>(dir, warn, std::move(file), texts);
}

}  // namespace dicedare
