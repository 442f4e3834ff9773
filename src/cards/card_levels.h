#pragma once
// How far the cards go. Every row of every deck has a level (src/cards/card_levels.json, kept
// beside the decks) and may be marked risky, when it can injure or harm someone. The group
// chooses a level in the menu; a draw never gives a row above it, nor a risky row unless the
// group asked for every card as printed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/deck_tables.h"
#include "generated/card_levels.h"

namespace dicedare {

enum class CardLevel : std::int32_t { Family = 0, Party = 1, Spicy = 2, AsPrinted = 3 };

// The stored key of the chosen level, and the level of a store that has none.
inline constexpr std::string_view card_level_key = "cardLevel";
inline constexpr CardLevel default_card_level = CardLevel::Spicy;

// The level a stored value stands for: 0 to 3 as they are; anything else is the default, so that
// a damaged value never opens the risky rows.
constexpr CardLevel card_level_of(std::int32_t stored) {
  return stored >= 0 && stored <= 3 ? static_cast<CardLevel>(stored) : default_card_level;
}

// What is known of one row: its level (0 family, 1 party, 2 spicy) and whether it is risky.
struct RowRating {
  std::uint8_t level = 2;
  bool risky = true;
};

// Whether a row of `rating` may be drawn at `level`.
constexpr bool allowed_at(RowRating rating, CardLevel level) {
  if (level == CardLevel::AsPrinted) return true;
  return !rating.risky && rating.level <= static_cast<std::uint8_t>(level);
}

// The ratings of the rows of `deck`, row for row; a row the level file does not know counts as
// spicy and risky. Empty for a deck the game does not draw from.
std::span<const RowRating> ratings_of(Deck deck);

// The row a draw that landed on `row` of `deck` gives at `level`: `row` itself if it is allowed,
// otherwise the next allowed row of the deck in its order, going round from the last to the
// first; -1 if no row of the deck is allowed.
int allowed_row(Deck deck, int row, CardLevel level);

// A deck the game draws from, by the name the level file gives it ("English dare",
// "Turkish luck (four-player)", "basic exercise", ...).
struct NamedDeck {
  std::string name;
  Deck deck;
};
// Every deck the boards draw at random from.
const std::vector<NamedDeck>& named_decks();

// What is wrong between decks and ratings: a deck row without a rating, a rating no deck row
// has. One line for each; empty when they match.
std::vector<std::string> rating_problems(std::span<const NamedDeck> decks,
                                         std::span<const tables::CardRating> ratings);

}  // namespace dicedare
