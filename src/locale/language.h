#pragma once
// The language of the game: one index `dildegeri` (a row of the language table; anything else
// means no language), remembered under "dilst". Each screen that follows the language carries
// its own copy of the index with the tables that relabel it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/languages.h"
#include "platform/script.h"
#include "platform/store.h"
#include "platform/system_texts.h"

namespace dicedare {

inline constexpr std::string_view language_key = "dilst";

class Scene;

// The language a screen shows: the index its language script holds; 0 when it has none.
std::int32_t screen_language(const Scene& scene);
// The texts the platform shows by itself in language `index`; English for no language.
SystemTexts system_texts_of(std::int32_t index);
// The language of a locale or browser language tag ("fr", "pt-BR", "de_DE.UTF-8"); 0 when
// the game has none of that language.
std::int32_t language_of_code(std::string_view code);
// The language to speak where no screen has one yet: the one `stored` keeps, else the first
// of `tags` (the system's or the browser's, most preferred first) that the game has, else 0.
std::int32_t preferred_language(const StoreValues& stored, std::span<const std::string> tags);
// The locale that messages are shown in, as the C library settles it from the environment
// (`getenv` looks a variable up): LC_ALL, else LC_MESSAGES, else LANG; none when all are unset.
std::vector<std::string> message_locale(const std::function<const char*(const char*)>& getenv);
// On a first start, with no language stored, makes the first of `tags` the game has the
// stored language, flushed at once, as a choice of the player's; a stored language, or no tag
// the game has, changes nothing.
void adopt_system_language(Store& store, std::span<const std::string> tags);

// A script that shows language labels: the index, the icons, the language button and one
// label table per language. The menu's language script and both boards derive from it.
class LanguageScript : public Script {
 public:
  std::int32_t language_index = 0;
  std::vector<SpriteId> icons;  // by language index; entry 0 stands for no language
  ObjectRef language_button;
  std::vector<ObjectRef> labels;  // the labels that follow the language
  // The label texts of each language, in the order of the language table.
  std::array<std::vector<std::string>, language_count> label_texts;

  // Steps to the next language, stores it and flushes the store at once.
  void step_language();
  // Makes `index` the language, stores it and flushes the store at once: what the stepping
  // does with the language after the current one.
  void choose_language(std::int32_t index);

 protected:
  // Scene-load read: the stored index, with the scene's value as the default.
  void read_language();
  // The icon of the current language, or entry 0 when the index lies outside the table.
  SpriteId current_icon() const;
  // Rewrites the labels at `indexes` in the current language (nothing for no language).
  void refresh_labels(std::span<const int> indexes) const;
  // The label texts of language `index`; null for no language.
  const std::vector<std::string>* label_table(std::int32_t index) const;

  // Registers the fields above and `dildegistir` on a class.
  template <class T>
  static void describe_language(ClassBuilder<T>& b);
  // Scene check: tables at least `length` long, an icon for every index and for no language.
  void check_language(std::size_t length, CheckReport& report) const;
};

template <class T>
void LanguageScript::describe_language(ClassBuilder<T>& b) {
  b.field("dildegeri", &T::language_index)
      .sprites("sp", &T::icons)
      .field("dilbt", &T::language_button, "button")
      .field("dildegiskenleri", &T::labels, "label");
  for (std::size_t at = 0; at < languages.size(); ++at) {
    FieldDesc d;
    d.name = label_table_field(languages[at]);
    d.kind = FieldKind::StringList;
    d.set = [at](Script& s, const nlohmann::json& j, FieldContext& context) {
      std::vector<std::string> texts;
      if (field_io::read(j, texts, context))
        static_cast<LanguageScript&>(s).label_texts[at] = std::move(texts);
    };
    d.get = [at](const Script& s) {
      return field_io::write(static_cast<const LanguageScript&>(s).label_texts[at]);
    };
    b.raw_field(std::move(d));
  }
  b.op("dildegistir", &T::step_language);
}

}  // namespace dicedare
