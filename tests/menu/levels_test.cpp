// The menu's choice of how far the cards go, and the first start's word on it.

#include <set>

#include "board/boards.h"
#include "cards/card_levels.h"
#include "cards/deck_tables.h"
#include "platform/store.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class LevelChoice : public testing::GameFixture {
 protected:
  void SetUp() override { start(0); }
  std::optional<std::int32_t> stored() {
    Store& s = game->store();
    if (!s.has(card_level_key)) return std::nullopt;
    return s.get(card_level_key, -1);
  }
};

TEST_F(LevelChoice, TheFirstStartSaysItOnceOnTheIntro) {
  EXPECT_FALSE(stored().has_value());
  EXPECT_TRUE(shown("vıdeopanel"));
  EXPECT_TRUE(shown("LevelNotice"));
  EXPECT_EQ(text("LevelNotice-text").rfind("At the Party and Spicy levels", 0), 0u);
  // Closing the intro is reading it: the level it named is stored, durably.
  const std::uint64_t commits = game->store().commits();
  tap("IntroStart");
  frames(1);
  EXPECT_EQ(stored(), 2);
  EXPECT_GT(game->store().commits(), commits);
  EXPECT_EQ(text("LevelButton"), "Cards: Spicy");

  // The next start, and every menu load after it, says nothing.
  ASSERT_TRUE(game->restart()) << game->error();
  EXPECT_TRUE(shown("vıdeopanel"));
  EXPECT_FALSE(shown("LevelNotice"));
  ASSERT_TRUE(rt().load(0));
  frames(1);
  EXPECT_FALSE(shown("LevelNotice"));
}

TEST_F(LevelChoice, FamilyFromTheNoticeReachesTheBoardsDraws) {
  // In the player's language: Greek, chosen on the intro.
  for (int k = 0; k < 8; ++k) tap("IntroLanguageButton");
  EXPECT_EQ(text("LevelNotice-family"), "Επιλογή: Οικογένεια");
  tap("LevelNotice-family");
  EXPECT_EQ(stored(), 0);
  EXPECT_FALSE(shown("LevelNotice"));
  EXPECT_TRUE(shown("vıdeopanel"));
  tap("IntroStart");
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(text("LevelButton"), "Κάρτες: Οικογένεια");

  ASSERT_TRUE(rt().load(1));
  frames(1);
  const std::span<const RowRating> rated = ratings_of(turkish_decks.dare);
  std::set<int> rows;
  for (std::uint32_t ms = 0; ms < 2000; ++ms) {
    game->tick().fix(ms);
    call("sıngle2", "randomMethR");
    rows.insert(rt().shared<TwoPlayerState>().last_card_row);
  }
  for (int row : rows) {
    EXPECT_EQ(rated[static_cast<std::size_t>(row)].level, 0) << turkish_decks.dare[row];
    EXPECT_FALSE(rated[static_cast<std::size_t>(row)].risky) << turkish_decks.dare[row];
  }
  EXPECT_GT(rows.size(), 30u);
}

TEST_F(LevelChoice, ThePanelChoosesALevelAndEveryCardOnlyAfterTheQuestion) {
  tap("IntroStart");
  EXPECT_FALSE(shown("LevelPanel"));
  tap("LevelButton");
  ASSERT_TRUE(shown("LevelPanel"));
  EXPECT_TRUE(shown("LevelSpicy-tick"));
  EXPECT_FALSE(shown("LevelFamily-tick"));
  tap("LevelParty");
  EXPECT_EQ(stored(), 1);
  EXPECT_FALSE(shown("LevelPanel"));
  EXPECT_EQ(text("LevelButton"), "Cards: Party");

  // Every card as printed asks first; cancelling keeps the level.
  tap("LevelButton");
  EXPECT_TRUE(shown("LevelParty-tick"));
  tap("LevelPrinted");
  ASSERT_TRUE(shown("LevelConfirm"));
  EXPECT_EQ(stored(), 1);
  tap("LevelConfirm-no");
  EXPECT_FALSE(shown("LevelConfirm"));
  EXPECT_TRUE(shown("LevelPanel"));
  EXPECT_EQ(stored(), 1);
  // A confirmation with no question on screen sets nothing.
  call("LevelChoice", "confirmPrinted");
  EXPECT_EQ(stored(), 1);
  tap("LevelPrinted");
  tap("LevelConfirm-yes");
  EXPECT_EQ(stored(), 3);
  EXPECT_FALSE(shown("LevelConfirm"));
  EXPECT_FALSE(shown("LevelPanel"));
  EXPECT_EQ(text("LevelButton"), "Cards: Every card as printed");

  // The choice outlives the run.
  ASSERT_TRUE(game->restart()) << game->error();
  EXPECT_EQ(stored(), 3);
  EXPECT_FALSE(shown("LevelNotice"));
  frames(1);
  EXPECT_EQ(text("LevelButton"), "Cards: Every card as printed");
}

TEST_F(LevelChoice, ADamagedStoredValueShowsAndDrawsAsSpicy) {
  game->store().set(card_level_key, 42);
  ASSERT_TRUE(rt().load(0));
  frames(1);
  EXPECT_FALSE(shown("LevelNotice"));
  tap("IntroStart");
  EXPECT_EQ(text("LevelButton"), "Cards: Spicy");
}

}  // namespace
}  // namespace dicedare
