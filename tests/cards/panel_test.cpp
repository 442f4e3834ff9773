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

namespace dicedare {
namespace {

// Undo takes the last judgement back exactly (points, the card and its buttons, the power-up
// cards), on either board, for a few seconds and only until the next roll.
TEST_F(Panels, UndoTakesTheLastJudgementBackExactly) {
  for (int board : {1, 2}) {
    SCOPED_TRACE(board);
    const char* s = board == 1 ? "sıngle2" : "sıngle4gc";
    const int players = board == 1 ? 2 : 4;
    start(board);
    auto points = [&] {
      std::string p;
      for (int k = 1; k <= players; ++k) p += text("P" + std::to_string(k) + "Points") + " ";
      return p;
    };
    // Everything a judgement may change, as one line.
    auto state = [&] {
      frames(1);
      std::string out = points() + "|" + text("cezaP") + "|" + text("CardHeader") + "|";
      for (const std::string name :
           {"cezaP", "cbutton", "panelgıbı", board == 1 ? "hbutton" : "NotDoneButton", "Dice", "s1",
            "s2", "use1", "use2", "s3", "use3"})
        out += shown(name) ? '1' : '0';
      return out;
    };
    if (board == 1) script<TwoPlayerBoard>(s).points1 = 10;
    if (board == 2) script<FourPlayerBoard>(s).points1 = 10;
    call(s, "skartalp1");
    tap("tutorıal-close");
    roll(3);
    walk();
    ASSERT_TRUE(shown("cezaP"));
    EXPECT_FALSE(shown("UndoButton")) << "nothing judged yet";
    const std::string card_open = state();
    for (const char* judge : {"cbutton", board == 1 ? "hbutton" : "NotDoneButton", "use1"}) {
      SCOPED_TRACE(judge);
      tap(judge);
      EXPECT_NE(state(), card_open);
      ASSERT_TRUE(shown("UndoButton"));
      tap("UndoButton");
      EXPECT_EQ(state(), card_open);
      EXPECT_FALSE(shown("UndoButton"));
    }
    // Undo once takes back one judgement; a second one finds nothing to take back.
    tap("cbutton");
    const std::string done = state();
    call(s, "gerial");
    call(s, "gerial");
    EXPECT_EQ(state(), card_open);
    // A few seconds later, or once the next roll has begun, the judgement stands.
    tap("cbutton");
    frames(6 * 60);
    EXPECT_FALSE(shown("UndoButton"));
    call(s, "gerial");
    EXPECT_EQ(state(), done);
  }
  start(1);
  tap("tutorıal-close");
  roll(3);
  walk();
  tap("cbutton");
  ASSERT_TRUE(shown("UndoButton"));
  roll_rig(rt()).push(2);
  for (Script* d : object("Dice").scripts) d->on_touch();
  frames(1);
  EXPECT_FALSE(shown("UndoButton"));
  call("sıngle2", "gerial");
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_EQ(script<TwoPlayerBoard>("sıngle2").points1, 2);
}

}  // namespace
}  // namespace dicedare
