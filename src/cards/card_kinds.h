#pragma once
// The kinds of card a landing square gives, one row each, and the square table of the two
// boards (from data/game_tables.json, which the scene generator reads too).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cards/deck_tables.h"
#include "generated/game_tables.h"

namespace dicedare {

// A switch over the kinds names every one of them (no `default:`), so that the compiler points
// at each place a new kind must be handled.
enum class CardKind { None, Question, Dare, Luck, Song, Continue, ChooseYourOwn };

struct CardKindInfo {
  CardKind kind;
  const char* name;            // what the renderer and the legend mark a square with
  std::string_view operation;  // the board operation that draws it, before the language suffix
  bool every_language;         // one operation for all languages, with no suffix
  std::string_view tables::ProgramTexts::*title;  // its heading on an open card
};

// Every kind but None, in the order of the enum.
inline constexpr auto card_kinds = std::to_array<CardKindInfo>({
    {CardKind::Question, "question", "randomMeth", false, &tables::ProgramTexts::card_question},
    {CardKind::Dare, "dare", "randomMethR", false, &tables::ProgramTexts::card_dare},
    {CardKind::Luck, "luck", "randomMethY", false, &tables::ProgramTexts::card_luck},
    {CardKind::Song, "song", "randomMethS", false, &tables::ProgramTexts::card_song},
    {CardKind::Continue, "continue", "randomMethdevam", true, &tables::ProgramTexts::card_continue},
    {CardKind::ChooseYourOwn, "choose", "kendısecıyor", false,
     &tables::ProgramTexts::card_own_dare},
});

// Lists every kind with a row: -Wswitch names this function when a kind is added, and the
// assertion below then asks for the new kind's row in the table.
constexpr bool has_card_kind_row(CardKind kind) {
  switch (kind) {
    case CardKind::None: return false;
    case CardKind::Question:
    case CardKind::Dare:
    case CardKind::Luck:
    case CardKind::Song:
    case CardKind::Continue:
    case CardKind::ChooseYourOwn: return true;
  }
  return false;
}

static_assert(!has_card_kind_row(static_cast<CardKind>(card_kinds.size() + 1)),
              "every card kind needs its row in card_kinds");
static_assert([] {
  for (std::size_t at = 0; at < card_kinds.size(); ++at)
    if (card_kinds[at].kind != static_cast<CardKind>(at + 1) ||
        !has_card_kind_row(card_kinds[at].kind) || !card_kinds[at].title)
      return false;
  return true;
}());

// The row of `kind`; null for None.
inline constexpr const CardKindInfo* card_kind_info(CardKind kind) {
  const auto at = static_cast<std::size_t>(kind);
  return at >= 1 && at <= card_kinds.size() ? &card_kinds[at - 1] : nullptr;
}

// The kind whose mark name is `name`; None for "none" and for a name no kind has.
constexpr CardKind card_kind_named(std::string_view name) {
  for (const CardKindInfo& info : card_kinds)
    if (info.name == name) return info.kind;
  return CardKind::None;
}

// Card kinds of the squares of the two-player and four-player boards, from the start on; the
// start and the squares beyond the table give no card.
inline constexpr auto square_cards = [] {
  std::array<CardKind, tables::square_card_kinds.size()> kinds{};
  for (std::size_t at = 0; at < kinds.size(); ++at)
    kinds[at] = card_kind_named(tables::square_card_kinds[at]);
  return kinds;
}();

// Every square names a kind that has a row, or "none"; the start gives no card.
static_assert([] {
  for (std::size_t at = 0; at < square_cards.size(); ++at)
    if (square_cards[at] == CardKind::None && tables::square_card_kinds[at] != "none") return false;
  return square_cards[0] == CardKind::None;
}());

inline CardKind square_card(std::int32_t square) {
  return square >= 1 && static_cast<std::size_t>(square) < square_cards.size()
             ? square_cards[static_cast<std::size_t>(square)]
             : CardKind::None;
}

// The name of the board operation that draws `kind` in language `language`:
// "randomMethReng", "kendısecıyorfr", "randomMethdevam", ...; empty for no kind, and for no
// language unless the kind is the same in every language.
std::string card_operation(CardKind kind, std::int32_t language);

// The heading of an open card of `kind` in `language`: "Question", "Soru", ...; empty for no
// kind or no language.
std::string_view card_title(CardKind kind, std::int32_t language);
// The heading of a power-up card that is played.
std::string_view power_up_title(std::int32_t language);

// What the renderer marks a square with: "question", "dare", "luck", "song", "continue"; empty
// for no kind.
const char* card_kind_name(CardKind kind);

}  // namespace dicedare
