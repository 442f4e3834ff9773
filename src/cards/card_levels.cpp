/*
 * Decides which row a draw may give at the chosen level. named_decks lists the decks under the
 * names the ratings use, rated_decks joins each row to its rating by deck name and text, and
 * allowed_row walks those ratings from the drawn row. Both lists are built on first use and then
 * kept, so the spans handed out by ratings_of stay valid. rating_problems works only on its
 * arguments and reports mismatches in either direction.
 */
#include "cards/card_levels.h"

#include <map>
#include <utility>

#include "cards/languages.h"

namespace dicedare {

namespace {

// The ratings of every deck, matched once by deck name and row text.
struct RatedDeck {
  Deck deck;
  std::vector<RowRating> rows;
};

const std::vector<RatedDeck>& rated_decks() {
  static const std::vector<RatedDeck> rated = [] {
    std::map<std::pair<std::string_view, std::string_view>, RowRating> by_text;
    for (const tables::CardRating& r : tables::card_ratings)
      by_text[{r.deck, r.text}] = RowRating{r.level, r.risky};
    std::vector<RatedDeck> out;
    for (const NamedDeck& d : named_decks()) {
      RatedDeck rd{d.deck, {}};
      for (std::string_view text : d.deck) {
        const auto it = by_text.find({d.name, text});
        // A row is pushed even when no rating is found, which keeps ratings and rows at the same
        // index. The default is level 2 and risky, so such a row comes up only at AsPrinted.
        rd.rows.push_back(it != by_text.end() ? it->second : RowRating{});
      }
      out.push_back(std::move(rd));
    }
    return out;
  }();
  return rated;
}

bool same_deck(Deck a, Deck b) {
  // Compares the address and length, not the texts: a copy of a deck is a different deck and has
  // no ratings.
  return a.data() == b.data() && a.size() == b.size();
}

}  // namespace

const std::vector<NamedDeck>& named_decks() {
  static const std::vector<NamedDeck> decks = [] {
    std::vector<NamedDeck> out;
    for (const Language& l : languages) {
      const std::string name(l.name);
      out.push_back({name + " question", l.decks.question});
      out.push_back({name + " dare", l.decks.dare});
      const ShortCards& cards = l.short_cards;
      // When both boards share one luck deck it is listed once, under a name without a suffix; its
      // ratings must use that same name.
      if (same_deck(cards.luck_two_player, cards.luck_four_player)) {
        out.push_back({name + " luck", cards.luck_two_player});
      } else {
        out.push_back({name + " luck (two-player)", cards.luck_two_player});
        out.push_back({name + " luck (four-player)", cards.luck_four_player});
      }
    }
    out.push_back({"basic exercise", basic_exercise_deck});
    out.push_back({"basic dare", basic_dare_deck});
    out.push_back({"basic luck", basic_luck_deck});
    return out;
  }();
  return decks;
}

std::span<const RowRating> ratings_of(Deck deck) {
  for (const RatedDeck& rd : rated_decks())
    if (same_deck(rd.deck, deck)) return rd.rows;
  return {};
}

int allowed_row(Deck deck, int row, CardLevel level) {
  const int n = static_cast<int>(deck.size());
  if (n == 0 || row < 0 || row >= n) return -1;
  // AsPrinted needs no ratings, so it returns before they are looked up.
  if (level == CardLevel::AsPrinted) return row;
  const std::span<const RowRating> ratings = ratings_of(deck);
  for (int step = 0; step < n; ++step) {
    // In a deck of 5 rows, a draw of row 3 tries 3, 4, 0, 1 and 2. Each row is tried once, so the
    // loop ends even if none is allowed.
    const int at = (row + step) % n;
    // A deck without ratings is one the level file does not know: nothing of it is allowed.
    if (static_cast<std::size_t>(at) < ratings.size() &&
        allowed_at(ratings[static_cast<std::size_t>(at)], level))
      return at;
  }
  return -1;
}

std::vector<std::string> rating_problems(std::span<const NamedDeck> decks,
                                         std::span<const tables::CardRating> ratings) {
  std::vector<std::string> problems;
  std::map<std::pair<std::string_view, std::string_view>, bool> used;
  // Each rating starts as unused; the rows below mark theirs, and what stays false is reported at
  // the end.
  for (const tables::CardRating& r : ratings) used[{r.deck, r.text}] = false;
  for (const NamedDeck& d : decks) {
    for (std::size_t row = 0; row < d.deck.size(); ++row) {
      const auto it = used.find({d.name, d.deck[row]});
      if (it == used.end())
        problems.push_back(d.name + " row " + std::to_string(row) + " has no level: \"" +
                           std::string(d.deck[row]) + '"');
      else
        it->second = true;
    }
  }
  for (const tables::CardRating& r : ratings)
    if (!used[{r.deck, r.text}])
      problems.push_back("the level file rates \"" + std::string(r.text) + "\" in " +
                         std::string(r.deck) + ", which no row of that deck has");
  return problems;
}

}  // namespace dicedare
