#pragma once
// The card texts of the game: constant tables, shown exactly as stored.

#include <span>
#include <string_view>

namespace dicedare {

// A deck is an ordered list of card texts; rows are numbered from 0.
using Deck = std::span<const std::string_view>;

// Question and dare decks of one language; the two- and four-player boards share them.
struct TruthDareDecks {
  Deck question;
  Deck dare;
};

extern const TruthDareDecks english_decks;
extern const TruthDareDecks turkish_decks;
extern const TruthDareDecks french_decks;
extern const TruthDareDecks italian_decks;
extern const TruthDareDecks german_decks;
extern const TruthDareDecks chinese_decks;
extern const TruthDareDecks japanese_decks;
extern const TruthDareDecks russian_decks;
extern const TruthDareDecks greek_decks;
extern const TruthDareDecks portuguese_decks;
extern const TruthDareDecks spanish_decks;

// The short cards of one language.
struct ShortCards {
  Deck luck_two_player;   // luck deck of the two-player board
  Deck luck_four_player;  // luck deck of the four-player board (differs only in Turkish)
  std::string_view song;
  std::string_view choose_your_own;
};

extern const ShortCards english_short_cards;
extern const ShortCards turkish_short_cards;
extern const ShortCards french_short_cards;
extern const ShortCards italian_short_cards;
extern const ShortCards german_short_cards;
extern const ShortCards chinese_short_cards;
extern const ShortCards japanese_short_cards;
extern const ShortCards russian_short_cards;
extern const ShortCards greek_short_cards;
extern const ShortCards portuguese_short_cards;
extern const ShortCards spanish_short_cards;

inline constexpr std::string_view continue_card = "CONTINUE";

// The basic board's small Turkish decks.
extern const Deck basic_exercise_deck;  // drawn by its question squares
extern const Deck basic_dare_deck;
extern const Deck basic_luck_deck;
inline constexpr std::string_view basic_song_card = "YUKSEK SESLE SARKI SOYLE";

}  // namespace dicedare
