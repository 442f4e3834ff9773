#pragma once
// The kinds of card a landing square gives, and the square table of the two boards.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dicedare {

enum class CardKind { None, Question, Dare, Luck, Song, Continue, ChooseYourOwn };

// Card kinds of squares 1 to 28 on the two-player and four-player boards; square 0 and the
// squares beyond 28 give no card.
inline constexpr std::array<CardKind, 29> square_cards = {
    CardKind::None,                                                               // 0 start
    CardKind::Question, CardKind::Continue, CardKind::Question, CardKind::Continue,  // 1-4
    CardKind::Continue, CardKind::Dare,     CardKind::Song,     CardKind::Dare,      // 5-8
    CardKind::Luck,     CardKind::Question, CardKind::Dare,     CardKind::Dare,      // 9-12
    CardKind::Question, CardKind::Luck,     CardKind::Continue, CardKind::Question,  // 13-16
    CardKind::Continue, CardKind::Question, CardKind::Song,     CardKind::Continue,  // 17-20
    CardKind::Dare,     CardKind::Continue, CardKind::Luck,     CardKind::Dare,      // 21-24
    CardKind::Luck,     CardKind::Dare,     CardKind::Dare,     CardKind::Question,  // 25-28
};

inline CardKind square_card(std::int32_t square) {
  return square >= 1 && square <= 28 ? square_cards[static_cast<std::size_t>(square)]
                                     : CardKind::None;
}

// The name of the board operation that draws `kind` in language `language` (1..11):
// "randomMethReng", "kendısecıyorfr", "randomMethdevam", ...
std::string card_operation(CardKind kind, std::int32_t language);

// The heading of an open card of `kind` in `language` (1..11): "Question", "Soru", ...; empty
// for no kind or no language.
std::string_view card_title(CardKind kind, std::int32_t language);
// The heading of a power-up card that is played.
std::string_view power_up_title(std::int32_t language);

// What the renderer marks a square with: "question", "dare", "luck", "song", "continue".
const char* card_kind_name(CardKind kind);

}  // namespace dicedare
