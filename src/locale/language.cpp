/*
 * Settles which language the game speaks, keeps that choice in the store, and puts its texts on
 * labels and in the platform's own messages. On a first start the system's locale tags can supply
 * the stored value, which a language script then loads into its own index. Each later choice
 * updates that index, the store and the platform's texts together. Labels and icons are looked up
 * from the index when asked for, so changing the language does not itself rewrite a label.
 */
#include "locale/language.h"

#include <array>
#include <cstddef>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace dicedare {

// The first language script in the scene's order decides, and its index is returned unchecked, so
// it can lie outside the language table.
std::int32_t screen_language(const Scene& scene) {
  for (const auto& s : scene.scripts())
    if (const auto* l = dynamic_cast<const LanguageScript*>(s.get())) return l->language_index;
  return 0;
}

namespace {

// The words the scenes give the controls that show a sign, said in each language.
using SpokenWords = std::array<SpokenWord, 8>;
SpokenWords spoken_words(const tables::ProgramTexts& t) {
  return {{{"close", t.spoken_close},
           {"info", t.spoken_info},
           {"about", t.spoken_about},
           {"dice", t.spoken_dice},
           {"language", t.spoken_language},
           {"languages", t.spoken_languages},
           {"sound", t.spoken_sound},
           {"choose", t.spoken_choose}}};
}

}  // namespace

SystemTexts system_texts_of(std::int32_t index) {
  // Built for every language on the first call and kept from then on; later calls only pick a row.
  static const std::array<SpokenWords, language_count> spoken = [] {
    std::array<SpokenWords, language_count> all{};
    for (std::size_t i = 0; i < language_count; ++i) all[i] = spoken_words(languages[i].texts);
    return all;
  }();
  const Language& lang = language_of(index) ? *language_of(index) : languages[0];
  const tables::ProgramTexts& t = lang.texts;
  // The values are matched to the fields of SystemTexts by position, so both orders must change
  // together. Language indexes start at 1, so language 1 takes spoken[0].
  return {lang.code,
          t.advert_title,
          t.advert_rewarded,
          t.advert_goes_on,
          t.advert_ends_in,
          t.advert_can_close,
          t.advert_watch_to_end,
          t.advert_reward_earned,
          t.not_saved,
          t.not_saved_closing,
          t.already_running,
          t.page_no_storage,
          t.page_not_saved,
          t.page_saved_again,
          t.page_put_aside,
          spoken[static_cast<std::size_t>(lang.index - 1)]};
}

std::int32_t language_of_code(std::string_view code) {
  // A code matches only as a whole first part: "de" fits "de", "de-AT" and "de_DE.UTF-8", but not
  // "des". Letter case counts.
  for (const Language& lang : languages)
    if (code.size() >= lang.code.size() && code.substr(0, lang.code.size()) == lang.code &&
        (code.size() == lang.code.size() || code[lang.code.size()] == '-' ||
         code[lang.code.size()] == '_'))
      return lang.index;
  return 0;
}

std::int32_t preferred_language(const StoreValues& stored, std::span<const std::string> tags) {
  // A stored number that is no language is passed over, and the tags decide instead.
  if (const auto kept = stored.find(language_key);
      kept != stored.end() && is_language(kept->second))
    return kept->second;
  for (const std::string& tag : tags)
    if (const std::int32_t language = language_of_code(tag); is_language(language)) return language;
  return 0;
}

std::vector<std::string> message_locale(const std::function<const char*(const char*)>& getenv) {
  // A variable set to an empty string counts as unset. The first one with a value ends the search,
  // even if the game lacks its language.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* tag = getenv(variable); tag && *tag) return {tag};
  return {};
}

void adopt_system_language(Store& store, std::span<const std::string> tags) {
  // Any stored value blocks the adoption, even one that is no row of the table.
  if (store.has(language_key)) return;
  const std::int32_t language = preferred_language({}, tags);
  // Storing nothing here leaves the key free, so a later start can try its tags again.
  if (!is_language(language)) return;
  store.set(language_key, language);
  store.flush();
}

void LanguageScript::read_language() {
  // The index still holds the scene's value at this point, which makes it the fallback when
  // nothing is stored.
  language_index = services().store->get(language_key, language_index);
  runtime().set_system_texts(system_texts_of(language_index));
}

void LanguageScript::step_language() {
  choose_language(next_language(language_index));
}

void LanguageScript::choose_language(std::int32_t index) {
  // The index is taken as given, without a check against the table.
  language_index = index;
  Store& store = *services().store;
  store.set(language_key, language_index);
  store.flush();
  runtime().set_system_texts(system_texts_of(language_index));
}

SpriteId LanguageScript::current_icon() const {
  if (icons.empty()) return no_sprite;
  // Icons are indexed directly because entry 0 is taken: with three icons, index 2 gives icons[2],
  // while 3 or -1 gives icons[0].
  if (language_index < 0 || static_cast<std::size_t>(language_index) >= icons.size())
    return icons[0];
  return icons[static_cast<std::size_t>(language_index)];
}

const std::vector<std::string>* LanguageScript::label_table(std::int32_t index) const {
  // There is no entry for "no language" here, unlike the icons, so index 1 reads label_texts[0].
  if (!is_language(index)) return nullptr;
  return &label_texts[static_cast<std::size_t>(index - 1)];
}

void LanguageScript::refresh_labels(std::span<const int> indexes) const {
  const std::vector<std::string>* texts = label_table(language_index);
  if (!texts) return;
  for (int i : indexes) {
    // A negative position turns into a huge unsigned number, so the size test below skips it too.
    const auto at = static_cast<std::size_t>(i);
    // A short table is a fault of the scene data, which the scene check reports.
    if (at >= texts->size() || at >= labels.size()) continue;
    set_text(labels[at], (*texts)[at]);
  }
}

void LanguageScript::check_language(std::size_t length, CheckReport& report) const {
  if (labels.size() < length)
    report.errors.push_back("dildegiskenleri has " + std::to_string(labels.size()) +
                            " labels; this screen needs at least " + std::to_string(length));
  for (const auto& lang : languages) {
    // Used without a null test, which relies on every row of the table carrying an index that
    // is_language accepts.
    const auto* t = label_table(lang.index);
    if (t->size() < length)
      report.errors.push_back(std::string(label_table_field(lang)) + " has " +
                              std::to_string(t->size()) + " texts; this screen needs at least " +
                              std::to_string(length));
  }
  if (icons.size() < language_count + 1)
    report.errors.push_back("sp has " + std::to_string(icons.size()) +
                            " icons; it needs one for no language and one for each of " +
                            std::to_string(language_count));
  if (language_button.empty()) report.errors.push_back("dilbt, the language button, is not set");
  // Only a warning, since current_icon falls back for such an index.
  if (language_index < 0 || static_cast<std::size_t>(language_index) >= icons.size())
    report.warnings.push_back("dildegeri " + std::to_string(language_index) +
                              " has no icon; the icon of entry 0 is shown");
}

}  // namespace dicedare
