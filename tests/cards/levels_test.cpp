// How far the cards go: the level file against the decks, and what a draw may give at each
// level the group can choose.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/boards.h"
#include "cards/card_levels.h"
#include "cards/languages.h"
#include "platform/services.h"
#include "platform/store.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

// Checks card levels from the rating table up to the text on the panel. The first tests compare
// ratings with deck rows, because the later ones use a row number as an index into both. The
// middle tests try each landing on each named deck through allowed_row, which answers with a row
// or with -1 when the level leaves nothing. The LevelDraws tests then store a level, fix the tick
// and run the boards' own draw operations, reading the outcome from the shared board state and the
// panel. This array leaves out AsPrinted, the level at which no row is held back.
constexpr std::array<CardLevel, 3> levels_below_every_card = {CardLevel::Family, CardLevel::Party,
                                                              CardLevel::Spicy};

// The name-based check runs first, over the whole table; the size comparisons then start from the
// decks the boards use, so a deck missing from named_decks() would still show up here as a count
// that does not match.
TEST(LevelFile, RatesEveryDeckRowAndNothingElse) {
  for (const std::string& problem : rating_problems(named_decks(), tables::card_ratings))
    ADD_FAILURE() << problem;
  // Every deck a board draws from is among the rated ones.
  for (const Language& l : languages) {
    // Luck cards are held apart for the two-player and the four-player board, so each language
    // brings four decks to compare.
    for (Deck d : {l.decks.question, l.decks.dare, l.short_cards.luck_two_player,
                   l.short_cards.luck_four_player})
      EXPECT_EQ(ratings_of(d).size(), d.size()) << l.name;
  }
  // The basic board has no entry in languages, so the loop above does not reach its three decks.
  for (Deck d : {basic_exercise_deck, basic_dare_deck, basic_luck_deck})
    EXPECT_EQ(ratings_of(d).size(), d.size());
}

// Feeds rating_problems small made-up tables, so that an empty answer for the real ones can be
// trusted to mean agreement and not a check that finds nothing.
TEST(LevelFile, TheCheckNamesARowWithoutALevelAndALevelWithoutARow) {
  constexpr std::string_view rows[] = {"sing", "jump"};
  const std::vector<NamedDeck> decks{{"Test dare", Deck(rows)}};
  // Only "sing" matches by both deck and text. That leaves "jump" without a level and two ratings
  // without a row, which makes three problems.
  const tables::CardRating ratings[] = {
      {"Test dare", "sing", 0, false},
      {"Test dare", "climb", 0, true},   // no row of the deck
      {"Other dare", "jump", 0, false},  // the text is in another deck
  };
  const std::vector<std::string> problems = rating_problems(decks, ratings);
  // Stops here on a wrong count, since the lines below index problems 0 to 2. They also fix the
  // order: rows without a level come first, then stray ratings in table order.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("Test dare row 1 has no level: \"jump\""), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("\"climb\" in Test dare"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("\"jump\" in Other dare"), std::string::npos) << problems[2];
  // With the rating of "sing" alone there are no stray entries left, so the one problem is "jump"
  // without a level.
  EXPECT_TRUE(rating_problems(decks, std::span(ratings).first(1)).size() == 1);
}

// These numbers are what the store keeps, so renumbering the levels would change the meaning of
// choices already saved.
TEST(CardLevels, StoredValuesOutsideTheFourLevelsMeanTheDefault) {
  EXPECT_EQ(card_level_of(0), CardLevel::Family);
  EXPECT_EQ(card_level_of(1), CardLevel::Party);
  EXPECT_EQ(card_level_of(2), CardLevel::Spicy);
  EXPECT_EQ(card_level_of(3), CardLevel::AsPrinted);
  // -1 and 4 are the nearest values on either side of the valid 0 to 3; the two extremes cover the
  // ends of the stored type.
  for (std::int32_t damaged : {-1, 4, 99, INT32_MIN, INT32_MAX})
    EXPECT_EQ(card_level_of(damaged), CardLevel::Spicy) << damaged;
}

// Wherever a draw lands, below "every card" the row it gives is at or below the level and not
// risky, and every such row is given when the draw lands on it.
TEST(CardLevels, EveryLandingGivesAnAllowedRowAndEveryAllowedRowItself) {
  for (const NamedDeck& d : named_decks()) {
    const std::span<const RowRating> rated = ratings_of(d.deck);
    // The loops below use deck row numbers to index the ratings, so a shorter list would be read
    // past its end. The test stops instead.
    ASSERT_EQ(rated.size(), d.deck.size()) << d.name;
    for (CardLevel level : levels_below_every_card) {
      // Comparing a rating with the level as a number relies on the levels being numbered in
      // rising order: Family 0, Party 1, Spicy 2.
      const auto cap = static_cast<std::uint8_t>(level);
      // Worked out from the ratings alone, without asking allowed_row, so that -1 is accepted
      // exactly when the deck has no row for this level.
      bool any = false;
      for (std::size_t row = 0; row < rated.size(); ++row)
        any = any || (!rated[row].risky && rated[row].level <= cap);
      for (int landed = 0; landed < static_cast<int>(d.deck.size()); ++landed) {
        SCOPED_TRACE(d.name + " level " + std::to_string(cap) + " landed " +
                     std::to_string(landed));
        const int row = allowed_row(d.deck, landed, level);
        if (!any) {
          EXPECT_EQ(row, -1);
          continue;
        }
        // Must come before the casts below: -1 turned into a size_t would be a huge index.
        ASSERT_GE(row, 0);
        const RowRating r = rated[static_cast<std::size_t>(row)];
        EXPECT_FALSE(r.risky) << d.deck[static_cast<std::size_t>(row)];
        EXPECT_LE(r.level, cap) << d.deck[static_cast<std::size_t>(row)];
        const RowRating here = rated[static_cast<std::size_t>(landed)];
        // An allowed row has to be returned unchanged. In the English dares at Family, landing on
        // 31 gives 31, while landing on 30 also gives 31 because 30 is held back.
        if (!here.risky && here.level <= cap) {
          EXPECT_EQ(row, landed);
        }
      }
    }
    // At AsPrinted neither the level nor the risky mark counts, so the landing comes back as it is
    // for each row.
    for (int landed = 0; landed < static_cast<int>(d.deck.size()); ++landed)
      EXPECT_EQ(allowed_row(d.deck, landed, CardLevel::AsPrinted), landed) << d.name;
  }
}

TEST(CardLevels, ADrawOnAHeldBackRowMovesOnToTheNextAllowedOneGoingRound) {
  // English dare: row 30 (the highest place) is risky, 31 is family; 36 (a random number) is
  // risky and the last row, so the draw goes round to row 0, which is party.
  EXPECT_EQ(allowed_row(english_decks.dare, 30, CardLevel::Family), 31);
  EXPECT_EQ(allowed_row(english_decks.dare, 36, CardLevel::Party), 0);
  // The same landing goes further at a lower level: after wrapping to 0 it passes row 0, which is
  // party, and row 1, and stops at 2.
  EXPECT_EQ(allowed_row(english_decks.dare, 36, CardLevel::Family), 2);
  EXPECT_EQ(allowed_row(english_decks.dare, 36, CardLevel::AsPrinted), 36);
  // The basic board's dares are all for adults or risky: nothing at all for a family.
  EXPECT_EQ(allowed_row(basic_dare_deck, 0, CardLevel::Family), -1);
  // Row 1 is held back at Party as well, and the search ends at the very next row.
  EXPECT_EQ(allowed_row(basic_dare_deck, 1, CardLevel::Party), 2);
}

// The dares that can hurt a player or someone else. Each is held back at every level but
// "every card"; the rows our translations had for them are gone from the decks.
TEST(SafetyList, NoListedDareIsReachableBelowEveryCard) {
  // Deck and text together identify a dare, as the same wording can stand in more than one deck.
  struct Listed {
    const char* deck;
    std::string_view text;
  };
  // Texts are compared whole with the deck rows, so their spelling, leading and trailing spaces
  // must stay exactly as in the decks. A tidied entry would match nothing and fail the check that
  // the list names real rows.
  const Listed seed_rows[] = {
      {"Turkish dare", "yolda saygı durusunda dur"},
      {"English dare", "stand in the way of respect"},
      {"basic dare", "yolda saygı durusunda dur"},
      {"Turkish dare", "tuzlu su iç"},
      {"Turkish dare", "çiğ yumurta ye"},
      {"Turkish dare", "3sıvıyı karıştırarak kokteyl yap ve iç"},
      {"basic exercise", "duvara tırman"},
      {"Turkish dare", "bulunduğun en yüksek yere çık ve sıra sana gelene kadar orda bekle"},
      {"English dare", "go to the highest place and wait there until it comes to you"},
      {"Turkish dare", "istediğin bir kişi sana tokat atsın ardından sen de onu öp"},
      {"Turkish dare", "yanındakilere saçından bir tutam kestir"},
      {"basic dare", "sıfrenı soyle"},
      {"Turkish dare", "gözlerini kapatarak bulunduğun alanda 1 dk boyunca yürü"},
      {"Turkish dare", "en yakın lokantadan sipariş ver,daha sonra arayıp vazgeçtiğini söyle"},
      {"English dare", "order from the nearest restaurant, then call "},
      {"Turkish dare", "herhangi bir numarayı ara ve onu bir konu hakkında ikna et"},
      {"English dare", "any call a number and convince him about a topic "},
      {"Turkish dare", "herhangi bir sosyal medya hesabında bekaretini kaybettiğini yaz"},
      {"English dare", " any i write that you lost your virginity in a social media account, "},
      {"Turkish dare", "aileni arayıp okul/iş ayrıldığını söyle"},
      {"English dare", "call your parents tell me you have left school / work"},
  };
  // What the unsafe dares of the translations said: a word or phrase no row may hold at all.
  const std::string_view translated[] = {"endroit le plus haut",
                                         "punto più alto",
                                         "höchsten Punkt",
                                         "sitio más alto",
                                         "lugar mais alto",
                                         "самое высокое место",
                                         "最高的地方",
                                         "ichiban takai tokoro",
                                         "πιο ψηλό σημείο",
                                         "路邊",
                                         "Michibata",
                                         "mokutō",
                                         "девственность",
                                         "παρθενιά",
                                         "處男",
                                         "dōtei",
                                         "restaurant le plus proche",
                                         "ristorante più vicino",
                                         "beim nächsten Restaurant",
                                         "restaurante más cercano",
                                         "restaurante mais próximo",
                                         "ближайшем ресторане",
                                         "πιο κοντινό εστιατόριο",
                                         "最近的餐廳",
                                         "chikai resutoran",
                                         "numéro au hasard",
                                         "numero a caso",
                                         "beliebige Nummer",
                                         "número cualquiera",
                                         "número qualquer",
                                         "隨便撥一個號碼",
                                         "Tekitō na bangō"};

  // Filled only with listed dares actually found in a deck. It serves twice: to prove that no
  // entry of the list is stale, and to look up what a draw gave.
  std::set<std::pair<std::string, std::string_view>> held_back;
  for (const NamedDeck& d : named_decks())
    for (std::size_t row = 0; row < d.deck.size(); ++row) {
      // Unlike the listed rows, these are searched for as parts of a row and in all named decks,
      // so a longer sentence around the phrase is caught too.
      for (std::string_view phrase : translated)
        EXPECT_EQ(d.deck[row].find(phrase), std::string_view::npos)
            << d.name << " row " << row << ": " << d.deck[row];
      for (const Listed& l : seed_rows)
        if (d.name == l.deck && d.deck[row] == l.text) held_back.insert({d.name, l.text});
    }
  // The list names rows the decks really have.
  for (const Listed& l : seed_rows)
    EXPECT_TRUE(held_back.contains({l.deck, l.text})) << l.deck << ": " << l.text;

  for (const NamedDeck& d : named_decks())
    for (CardLevel level : levels_below_every_card)
      for (int landed = 0; landed < static_cast<int>(d.deck.size()); ++landed) {
        const int row = allowed_row(d.deck, landed, level);
        // -1 means the deck offers nothing at this level, so there is no text to look up.
        if (row < 0) continue;
        // Looked up by text and not by row number, so a second copy of a listed dare in the same
        // deck would be caught even if it were rated differently.
        EXPECT_FALSE(held_back.contains({d.name, d.deck[static_cast<std::size_t>(row)]}))
            << d.name << " level " << static_cast<int>(level) << ": "
            << d.deck[static_cast<std::size_t>(row)];
      }
}

// Real draws on the boards, the tick running over many milliseconds at each level.
class LevelDraws : public testing::GameFixture {
 protected:
  // The level is written after the board has started, so a draw has to take it from the store at
  // that point. With nullopt the key is left alone, which lets a test see the default.
  void start_at(int board, std::optional<std::int32_t> level) {
    start(board);
    if (level) game->store().set(card_level_key, *level);
  }
  // Each board keeps its state under its own type; the common base lets the tests read the last
  // card without knowing which board is running. Numbers other than 1 and 2 give the basic board.
  BoardState& st(int board) {
    if (board == 1) return rt().shared<TwoPlayerState>();
    if (board == 2) return rt().shared<FourPlayerState>();
    return rt().shared<BasicBoardState>();
  }
};

TEST_F(LevelDraws, NoRowAboveTheLevelAndEveryAllowedRowComes) {
  struct Case {
    int board;
    const char* script;
    const char* op;
    Deck deck;
  };
  // The deck in each entry must be the one its operation draws from, since row numbers, panel text
  // and ratings are all checked against it.
  const Case cases[] = {
      {1, "sıngle2", "randomMethReng", english_decks.dare},
      {1, "sıngle2", "randomMethR", turkish_decks.dare},
      {2, "sıngle4gc", "randomMeth", turkish_decks.question},
      {2, "sıngle4gc", "randomMethRcın", chinese_decks.dare},
      {2, "sıngle4gc", "randomMethY", short_cards_of(2).luck_four_player},
      {3, "GameControl", "randomMeth", basic_exercise_deck},
  };
  for (const Case& c : cases) {
    const std::span<const RowRating> rated = ratings_of(c.deck);
    for (std::int32_t level = 0; level <= 3; ++level) {
      SCOPED_TRACE(std::string(c.op) + " level " + std::to_string(level));
      // Starts the board afresh for each level, so nothing from the draws at the level before
      // carries over.
      start_at(c.board, level);
      std::set<int> seen;
      for (std::uint32_t ms = 0; ms < 3000; ++ms) {
        // Fixing the tick makes the draw repeatable: the same millisecond lands on the same row,
        // so a failure can be reproduced.
        game->tick().fix(ms);
        call(c.script, c.op);
        const int row = st(c.board).last_card_row;
        // Both bounds are asserted before the row is used as an index into the deck and the
        // ratings.
        ASSERT_GE(row, 0);
        ASSERT_LT(static_cast<std::size_t>(row), c.deck.size());
        // Ties the recorded row to what players see, so a filtered row number with the unfiltered
        // text on the panel would fail.
        EXPECT_EQ(text("cezaP"), c.deck[static_cast<std::size_t>(row)]);
        if (level == 3) {
          // Every card as printed: exactly the row the tick gives.
          ASSERT_EQ(row, draw_row(ms, static_cast<int>(c.deck.size())));
        } else {
          const RowRating r = rated[static_cast<std::size_t>(row)];
          ASSERT_FALSE(r.risky) << c.deck[static_cast<std::size_t>(row)];
          ASSERT_LE(r.level, level) << c.deck[static_cast<std::size_t>(row)];
        }
        seen.insert(row);
      }
      // The other half of the check: filtering too much would pass the assertions above, but would
      // leave an allowed row out of seen. At level 3 that means the whole deck must have come up.
      for (std::size_t row = 0; row < c.deck.size(); ++row)
        if (allowed_at(rated[row], static_cast<CardLevel>(level))) {
          EXPECT_TRUE(seen.contains(static_cast<int>(row))) << "never drawn: " << c.deck[row];
        }
    }
  }
}

TEST_F(LevelDraws, AFreshStoreDrawsAtSpicyWithoutTheRiskyRows) {
  start_at(1, std::nullopt);
  // Makes sure that starting the board has not stored a level itself; otherwise the draws below
  // would not be testing the default.
  ASSERT_FALSE(game->store().has(card_level_key));
  std::set<std::string> seen;
  for (std::uint32_t ms = 0; ms < 3000; ++ms) {
    game->tick().fix(ms);
    call("sıngle2", "randomMethR");
    seen.insert(st(1).last_card_text);
  }
  // Would be missing if the default were Family or Party, just as the risky rows below would turn
  // up if it were AsPrinted.
  EXPECT_TRUE(seen.contains("twerk yap"));  // spicy
  EXPECT_TRUE(seen.contains("istediğin birinin kucağına oturmasına izin ver"));
  EXPECT_FALSE(seen.contains("tuzlu su iç"));  // risky
  EXPECT_FALSE(seen.contains("yolda saygı durusunda dur"));
}

TEST_F(LevelDraws, ADeckWithNothingAtTheLevelLeavesTheDareToTheGroup) {
  start_at(3, 0);
  // The exercise deck does have rows for Family, so this first draw leaves a real card on record
  // for the dare to be compared with.
  game->tick().fix(5);
  call("GameControl", "randomMeth");
  const BasicBoardState& basic = rt().shared<BasicBoardState>();
  // Copied before the next call, because basic is a reference to the live state and would
  // otherwise be compared with itself.
  const std::string exercise = basic.last_card_text;
  const int row = basic.last_card_row;
  // The basic dares offer no row at Family, so the panel gets the fixed text that leaves the
  // choice to the players instead of a drawn row.
  call("GameControl", "randomMethR");
  EXPECT_EQ(text("cezaP"), "KENDI CEZANI SEÇ");
  EXPECT_TRUE(shown("cezaP"));
  // Shown as a fixed card: the last random draw stays what it was.
  EXPECT_EQ(basic.last_card_text, exercise);
  EXPECT_EQ(basic.last_card_row, row);
}

}  // namespace
}  // namespace dicedare
