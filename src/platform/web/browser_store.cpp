#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <filesystem>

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
  BrowserStore(std::string dir, StoreWarn warn, std::unique_ptr<Store> file)
      : dir_(std::move(dir)), warn_(std::move(warn)), file_(std::move(file)) {
    if (file_) values_ = file_->values();
    open_store_of_page = this;
  }
  ~BrowserStore() override {
    write_queued();  // the run ends: what it flushed is written now
    if (open_store_of_page == this) open_store_of_page = nullptr;
  }
  BrowserStore(const BrowserStore&) = delete;
  BrowserStore& operator=(const BrowserStore&) = delete;

  bool saving() const override { return file_ ? file_->saving() : written_; }

  // Writes what the game flushed since the last write.
  void write_queued() {
    if (queued_.empty()) return;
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
  StoreValues queued_;
  bool written_ = true;  // the last write reached the file
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_write_store() {
  if (open_store_of_page) open_store_of_page->write_queued();
}

void show_page_notice(const std::string& text) {
  page_notice(text.c_str());
}

std::unique_ptr<Store> open_browser_store(const std::string& dir, const StoreWarn& warn,
                                          std::string& refused) {
  auto tell = [warn](const std::string& message) {
    warn(message);
    show_page_notice(message);
  };
  if (!browser_storage_ready()) {
    tell(
        "this browser keeps no stored values for this page (private browsing?): the game "
        "plays on, but lives and settings are forgotten when the page closes");
    return std::make_unique<MemoryStore>();
  }
  // Nothing stored yet: the game starts on defaults, and the file is made when there is
  // something to keep.
  std::error_code ec;
  if (!std::filesystem::exists(store_file(dir), ec) && !ec)
    return std::make_unique<BrowserStore>(dir, tell, nullptr);
  auto file = open_store(dir, tell, refused, page_timing());
  if (!file) return nullptr;
  return std::make_unique<BrowserStore>(dir, tell, std::move(file));
}

}  // namespace dicedare
