#pragma once
// The languages of the game, one row each: everything that differs by language and is not
// scene data starts here. The language index `dildegeri` of a screen is a row's `index`;
// any other value means no language.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cards/deck_tables.h"
#include "generated/game_tables.h"

namespace dicedare {

struct Language {
  std::int32_t index;       // 1, 2, ... in table order
  std::string_view name;    // in English
  std::string_view suffix;  // of the per-language card and custom-dare operations
  // References, so that a row cannot leave them out.
  const TruthDareDecks& decks;
  const ShortCards& short_cards;
  const CardTitles& titles;
};

inline constexpr auto languages = std::to_array<Language>({
    {1, "English", "eng", english_decks, english_short_cards, english_titles},
    {2, "Turkish", "", turkish_decks, turkish_short_cards, turkish_titles},
    {3, "French", "fr", french_decks, french_short_cards, french_titles},
    {4, "Italian", "ıt", italian_decks, italian_short_cards, italian_titles},
    {5, "German", "alm", german_decks, german_short_cards, german_titles},
    {6, "Chinese", "cın", chinese_decks, chinese_short_cards, chinese_titles},
    {7, "Japanese", "jap", japanese_decks, japanese_short_cards, japanese_titles},
    {8, "Russian", "rus", russian_decks, russian_short_cards, russian_titles},
    {9, "Greek", "yun", greek_decks, greek_short_cards, greek_titles},
    {10, "Portuguese", "por", portuguese_decks, portuguese_short_cards, portuguese_titles},
    {11, "Spanish", "ısp", spanish_decks, spanish_short_cards, spanish_titles},
});

inline constexpr std::size_t language_count = languages.size();

// Every row complete, its index its place in the table: a new language is one more row here
// (and its decks, short cards and titles beside the others').
static_assert([] {
  for (std::size_t at = 0; at < languages.size(); ++at) {
    const Language& l = languages[at];
    if (l.index != static_cast<std::int32_t>(at) + 1) return false;
    if (l.name.empty()) return false;
  }
  return true;
}());

// The script field holding the label texts of each language comes with the scenes' other
// tables (data/game_tables.json), a field for every row.
static_assert(tables::label_table_fields.size() == languages.size(),
              "data/game_tables.json lists other languages than this table");
constexpr std::string_view label_table_field(const Language& language) {
  return tables::label_table_fields[static_cast<std::size_t>(language.index - 1)];
}

inline constexpr std::int32_t last_language = static_cast<std::int32_t>(language_count);

inline constexpr bool is_language(std::int32_t index) {
  return index >= 1 && index <= last_language;
}

// The row of language `index`; null for no language.
inline constexpr const Language* language_of(std::int32_t index) {
  return is_language(index) ? &languages[static_cast<std::size_t>(index - 1)] : nullptr;
}

// The language that follows `index` when the language button is pressed: each to the next and
// the last back to the first; as the game always did, any value below the last steps up by one
// (0 to the first, a negative to the one above it) and any value beyond it goes to the first.
inline constexpr std::int32_t next_language(std::int32_t index) {
  return index < last_language ? index + 1 : 1;
}

// The question and dare decks of language `index`; null for no language.
inline constexpr const TruthDareDecks* truth_dare_decks_of(std::int32_t index) {
  const Language* l = language_of(index);
  return l ? &l->decks : nullptr;
}

// The short cards of language `index`; no cards at all for no language.
inline constexpr ShortCards no_short_cards{};
inline constexpr const ShortCards& short_cards_of(std::int32_t index) {
  const Language* l = language_of(index);
  return l ? l->short_cards : no_short_cards;
}

}  // namespace dicedare
