#pragma once
// The languages of the game, one row each: the registry and the texts come from data/ (through
// generated/game_tables.h), the decks from the tables of the program. The language index
// `dildegeri` of a screen is a row's `index`; any other value means no language.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "cards/deck_tables.h"
#include "generated/game_tables.h"

namespace dicedare {

// What a language has beside its texts: its decks, which are tables of the program.
struct LanguageDecks {
  std::string_view code;  // of its row in data/game_tables.json
  const TruthDareDecks& decks;
  const ShortCards& short_cards;
};

// In the order of the languages of data/game_tables.json, checked below by code.
inline constexpr auto language_decks = std::to_array<LanguageDecks>({
    {"en", english_decks, english_short_cards},
    {"tr", turkish_decks, turkish_short_cards},
    {"fr", french_decks, french_short_cards},
    {"it", italian_decks, italian_short_cards},
    {"de", german_decks, german_short_cards},
    {"zh", chinese_decks, chinese_short_cards},
    {"ja", japanese_decks, japanese_short_cards},
    {"ru", russian_decks, russian_short_cards},
    {"el", greek_decks, greek_short_cards},
    {"pt", portuguese_decks, portuguese_short_cards},
    {"es", spanish_decks, spanish_short_cards},
});

inline constexpr std::size_t language_count = tables::language_rows.size();

// A new language is a row of data/game_tables.json with its text file beside the others, and
// its decks here.
static_assert(language_decks.size() == language_count,
              "every language of data/game_tables.json needs its decks in language_decks");
static_assert(
    [] {
      for (std::size_t at = 0; at < language_count; ++at)
        if (language_decks[at].code != tables::language_rows[at].code) return false;
      return true;
    }(),
    "language_decks lists the languages in another order than data/game_tables.json");

struct Language {
  std::int32_t index;            // 1, 2, ... in table order
  std::string_view code;         // of its text file in data/texts/
  std::string_view name;         // in English
  std::string_view suffix;       // of the per-language card and custom-dare operations
  std::string_view label_field;  // the script field holding its label texts
  const TruthDareDecks& decks;
  const ShortCards& short_cards;
  const tables::ProgramTexts& texts;  // card headings and what the platform shows
};

namespace detail {
template <std::size_t... at>
constexpr std::array<Language, sizeof...(at)> make_languages(std::index_sequence<at...>) {
  return {{{static_cast<std::int32_t>(at) + 1, tables::language_rows[at].code,
            tables::language_rows[at].name, tables::language_rows[at].suffix,
            tables::language_rows[at].label_field, language_decks[at].decks,
            language_decks[at].short_cards, tables::program_texts[at]}...}};
}
}  // namespace detail

inline constexpr std::array<Language, language_count> languages =
    detail::make_languages(std::make_index_sequence<language_count>{});

constexpr std::string_view label_table_field(const Language& language) {
  return language.label_field;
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
