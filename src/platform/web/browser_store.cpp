#include "platform/web/browser_store.h"

#include <emscripten.h>

namespace dicedare {

namespace {

// clang-format off
EM_JS(int, browser_storage_ready, (), {
  return Module["storageReady"] ? 1 : 0;
});

EM_JS(void, persist_store_folder, (), {
  if (Module["persistStore"]) Module["persistStore"]();
});

EM_JS(void, page_notice, (const char* text), {
  if (Module["notice"]) Module["notice"](UTF8ToString(text));
});
// clang-format on

// The file store under a store that hands every flush on to the browser.
class BrowserStore final : public Store {
 public:
  explicit BrowserStore(std::unique_ptr<Store> file) : file_(std::move(file)) {
    values_ = file_->values();
  }

  bool saving() const override { return file_->saving(); }

 protected:
  bool commit(const StoreValues& changes) override {
    for (const auto& [key, value] : changes) file_->set(key, value);
    if (!file_->flush()) return false;
    persist_store_folder();
    return true;
  }

 private:
  std::unique_ptr<Store> file_;
};

}  // namespace

void show_page_notice(const std::string& text) {
  page_notice(text.c_str());
}

std::unique_ptr<Store> open_browser_store(const std::string& dir, const StoreWarn& warn,
                                          std::string& refused) {
  auto tell = [&](const std::string& message) {
    warn(message);
    show_page_notice(message);
  };
  if (!browser_storage_ready()) {
    tell(
        "this browser keeps no stored values for this page (private browsing?): the game "
        "plays on, but lives and settings are forgotten when the page closes");
    return std::make_unique<MemoryStore>();
  }
  auto file = open_store(dir, tell, refused);
  if (!file) return nullptr;
  return std::make_unique<BrowserStore>(std::move(file));
}

}  // namespace dicedare
