#include "locale/language.h"

#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

void LanguageScript::read_language() {
  dildegeri = services().store->get(language_key, dildegeri);
}

void LanguageScript::dildegistir() {
  choose_language(next_language(dildegeri));
}

void LanguageScript::choose_language(std::int32_t index) {
  dildegeri = index;
  Store& store = *services().store;
  store.set(language_key, dildegeri);
  store.flush();
}

SpriteId LanguageScript::current_icon() const {
  if (sp.empty()) return no_sprite;
  if (dildegeri < 0 || static_cast<std::size_t>(dildegeri) >= sp.size()) return sp[0];
  return sp[static_cast<std::size_t>(dildegeri)];
}

const std::vector<std::string>* LanguageScript::table(std::int32_t index) const {
  switch (index) {
    case 1: return &eng;
    case 2: return &tr;
    case 3: return &fr;
    case 4: return &ıtaly;
    case 5: return &ger;
    case 6: return &chın;
    case 7: return &japon;
    case 8: return &rusca;
    case 9: return &ynnca;
    case 10: return &portk;
    case 11: return &ıspn;
    default: return nullptr;
  }
}

void LanguageScript::refresh_labels(std::span<const int> indexes) const {
  const std::vector<std::string>* texts = table(dildegeri);
  if (!texts) return;
  for (int i : indexes) {
    const auto at = static_cast<std::size_t>(i);
    // A short table is a fault of the scene data, which the scene check reports.
    if (at >= texts->size() || at >= dildegiskenleri.size()) continue;
    set_text(dildegiskenleri[at], (*texts)[at]);
  }
}

void LanguageScript::check_language(std::size_t length, CheckReport& report) const {
  if (dildegiskenleri.size() < length)
    report.errors.push_back("dildegiskenleri has " + std::to_string(dildegiskenleri.size()) +
                            " labels; this screen needs at least " + std::to_string(length));
  for (const auto& lang : languages) {
    const auto* t = table(lang.index);
    if (t->size() < length)
      report.errors.push_back(std::string(lang.table_field) + " has " +
                              std::to_string(t->size()) + " texts; this screen needs at least " +
                              std::to_string(length));
  }
  if (sp.size() < 12)
    report.errors.push_back("sp has " + std::to_string(sp.size()) +
                            " icons; it needs one for no language and one for each of 11");
  if (dilbt.empty()) report.errors.push_back("dilbt, the language button, is not set");
  if (dildegeri < 0 || static_cast<std::size_t>(dildegeri) >= sp.size())
    report.warnings.push_back("dildegeri " + std::to_string(dildegeri) +
                              " has no icon; the icon of entry 0 is shown");
}

}  // namespace dicedare
