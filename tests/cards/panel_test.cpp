// The dare panel's actions at their edges: points at the largest count, repeated open and close
// actions, and a power-up used while no card is open.

#include <limits>

#include "board/boards.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Panels : public testing::GameFixture {};

TEST_F(Panels, PointsStopAtTheLargestCountInsteadOfTurningNegative) {
  start(1);
  auto& b = script<TwoPlayerBoard>("sıngle2");
  b.points2 = std::numeric_limits<std::int32_t>::max() - 1;
  call("sıngle2", "button");  // the card buttons up, as after a landing
  call("sıngle2", "butıs");   // player 1's turn text is shown: player 2 drew
  EXPECT_EQ(b.points2, std::numeric_limits<std::int32_t>::max());
  call("sıngle2", "button");
  call("sıngle2", "butıs");
  EXPECT_EQ(b.points2, std::numeric_limits<std::int32_t>::max());
  frames(1);
  EXPECT_EQ(text("P2Points"), "2147483647");
  call("sıngle2", "skartalp2");
  EXPECT_EQ(b.points2, std::numeric_limits<std::int32_t>::max() - 10);
}

TEST_F(Panels, RepeatedOpenAndCloseActionsChangeNothingMore) {
  for (int board : {1, 2}) {
    start(board);
    const char* s = board == 1 ? "sıngle2" : "sıngle4gc";
    for (auto [open, close, panel] : {std::tuple{"puanac", "puankapa", "puanpanel"},
                                      std::tuple{"nbrac", "cıknbrr2", "naber2"}}) {
      call(s, open);
      call(s, open);
      EXPECT_TRUE(shown(panel));
      call(s, close);
      call(s, close);
      EXPECT_FALSE(shown(panel));
    }
    call(s, "tutkapa");
    call(s, "tutkapa");
    EXPECT_FALSE(shown("tutorıal"));
  }
}

TEST_F(Panels, APowerUpUsedWithNoCardOpenShowsItsRuleUntilTheNextRoll) {
  start(1);
  auto& b = script<TwoPlayerBoard>("sıngle2");
  b.points1 = 10;
  call("sıngle2", "skartalp1");
  call("sıngle2", "tutkapa");
  call("sıngle2", "kullan2");
  EXPECT_TRUE(shown("cezaP"));
  EXPECT_EQ(text("cezaP"), "CEZAYI BAŞKASINA DEVRET");
  EXPECT_TRUE(shown("Dice"));
  EXPECT_TRUE(shown("s1"));
  EXPECT_FALSE(shown("s2"));
  roll(4);
  EXPECT_FALSE(shown("cezaP"));  // the end of the roll hides the card panel
}

// Done or Not done, on either board: the whole card goes (panel, both buttons, the dimming),
// the dice comes back, only Done pays, and the top bar is in reach again.
TEST_F(Panels, JudgingACardEitherWayClosesTheWholeCard) {
  struct Case {
    int board;
    const char* press;
    int paid;
  };
  for (const Case c : {Case{1, "cbutton", 2}, Case{1, "hbutton", 0}, Case{2, "cbutton", 4},
                       Case{2, "NotDoneButton", 0}}) {
    SCOPED_TRACE(std::string(c.press) + " on board " + std::to_string(c.board));
    start(c.board);
    tap("tutorıal-close");
    roll(3);
    walk();
    ASSERT_TRUE(shown("cezaP"));
    ASSERT_TRUE(shown("panelgıbı"));
    tap(c.press);
    for (const char* gone :
         {"cezaP", "cbutton", "panelgıbı", c.board == 1 ? "hbutton" : "NotDoneButton"})
      EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown("Dice"));
    int points = 0;
    if (c.board == 1) {
      auto& b = script<TwoPlayerBoard>("sıngle2");
      points = b.points1 + b.points2;
    } else {
      auto& b = script<FourPlayerBoard>("sıngle4gc");
      points = b.points1 + b.points2 + b.points3 + b.points4;
    }
    EXPECT_EQ(points, c.paid);
    tap("PointsButton");
    EXPECT_TRUE(shown("puanpanel"));
  }
}

TEST_F(Panels, FourPlayerSkipClosesTheCardWithoutPoints) {
  start(2);
  auto& b = script<FourPlayerBoard>("sıngle4gc");
  roll(3);
  walk();
  ASSERT_TRUE(shown("cezaP"));
  call("sıngle4gc", "butısh");
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_FALSE(shown("cbutton"));
  EXPECT_TRUE(shown("Dice"));
  EXPECT_EQ(b.points1 + b.points2 + b.points3 + b.points4, 0);
  call("sıngle4gc", "button");
  EXPECT_TRUE(shown("cbutton"));
}

}  // namespace
}  // namespace dicedare
