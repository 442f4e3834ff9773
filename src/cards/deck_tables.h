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

// Indexed by language index 1..11 (1 English, 2 Turkish, 3 French, 4 Italian, 5 German,
// 6 Chinese, 7 Japanese, 8 Russian, 9 Greek, 10 Portuguese, 11 Spanish); entry 0 is empty.
extern const ShortCards short_cards[12];
// Question and dare decks by the same index; entry 0 is empty.
extern const TruthDareDecks* const truth_dare_decks[12];

inline constexpr std::string_view continue_card = "CONTINUE";

// The basic board's small Turkish decks.
extern const Deck basic_exercise_deck;  // drawn by its question squares
extern const Deck basic_dare_deck;
extern const Deck basic_luck_deck;
inline constexpr std::string_view basic_song_card = "YUKSEK SESLE SARKI SOYLE";

}  // namespace dicedare
