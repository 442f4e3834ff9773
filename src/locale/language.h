#pragma once
// The language of the game: one index `dildegeri` (1 English .. 11 Spanish; anything else means
// no language), remembered under "dilst". Each screen that follows the language carries its own
// copy of the index with the tables that relabel it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script.h"

namespace dicedare {

struct LanguageInfo {
  std::int32_t index;
  std::string_view name;
  std::string_view table_field;  // the script field holding its label texts
  std::string_view suffix;       // of the per-language card and custom-dare operations
};

inline constexpr std::array<LanguageInfo, 11> languages = {{
    {1, "English", "eng", "eng"},
    {2, "Turkish", "tr", ""},
    {3, "French", "fr", "fr"},
    {4, "Italian", "ıtaly", "ıt"},
    {5, "German", "ger", "alm"},
    {6, "Chinese", "chın", "cın"},
    {7, "Japanese", "japon", "jap"},
    {8, "Russian", "rusca", "rus"},
    {9, "Greek", "ynnca", "yun"},
    {10, "Portuguese", "portk", "por"},
    {11, "Spanish", "ıspn", "ısp"},
}};

inline constexpr bool is_language(std::int32_t index) { return index >= 1 && index <= 11; }

// The language that follows `index` when the language button is pressed: 1 → 2 … 11 → 1,
// and every value outside 1..10 (0, 12, negatives below 1 step up) as the game always did.
inline constexpr std::int32_t next_language(std::int32_t index) { return index < 11 ? index + 1 : 1; }

inline constexpr std::string_view language_key = "dilst";

// A script that shows language labels: the index, the icons, the language button and the
// eleven label tables. The menu's language script and both boards derive from it.
class LanguageScript : public Script {
 public:
  std::int32_t dildegeri = 0;
  std::vector<SpriteId> sp;
  ObjectRef dilbt;
  std::vector<ObjectRef> dildegiskenleri;
  std::vector<std::string> eng, tr, fr, ıtaly, ger, chın, japon, rusca, ynnca, portk, ıspn;

  // Steps to the next language, stores it and flushes the store at once.
  void dildegistir();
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
  const std::vector<std::string>* table(std::int32_t index) const;

  // Registers the fields above and `dildegistir` on a class.
  template <class T>
  static void describe_language(ClassBuilder<T>& b);
  // Scene check: tables at least `length` long, an icon for every index 0..11.
  void check_language(std::size_t length, CheckReport& report) const;
};

template <class T>
void LanguageScript::describe_language(ClassBuilder<T>& b) {
  b.field("dildegeri", &T::dildegeri)
      .sprites("sp", &T::sp)
      .field("dilbt", &T::dilbt, "button")
      .field("dildegiskenleri", &T::dildegiskenleri, "label")
      .field("eng", &T::eng)
      .field("tr", &T::tr)
      .field("fr", &T::fr)
      .field("ıtaly", &T::ıtaly)
      .field("ger", &T::ger)
      .field("chın", &T::chın)
      .field("japon", &T::japon)
      .field("rusca", &T::rusca)
      .field("ynnca", &T::ynnca)
      .field("portk", &T::portk)
      .field("ıspn", &T::ıspn)
      .op("dildegistir", &T::dildegistir);
}

}  // namespace dicedare
