// The four-player board: pairs that walk together, pair-wise turn texts, finishes that leave the
// dice in play, and the crediting of points per pair.

#include "board/boards.h"
#include "board/dice.h"
#include "board/roll_rig.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Board4 : public testing::GameFixture {
 protected:
  void SetUp() override { start(2); }
  BoardState& st() { return rt().shared<FourPlayerState>(); }
  FourPlayerBoard& board() { return script<FourPlayerBoard>("sıngle4gc"); }
  int last() { return token(1).waypoint_count() - 1; }
  void texts(bool t1, bool t2, bool t3, bool t4) {
    EXPECT_EQ(shown("Player1MoveText"), t1);
    EXPECT_EQ(shown("Player2MoveText"), t2);
    EXPECT_EQ(shown("Player3MoveText"), t3);
    EXPECT_EQ(shown("Player4MoveText"), t4);
  }
};

TEST_F(Board4, SceneStartShowsTheFirstPairsTexts) {
  texts(true, true, false, false);
  EXPECT_TRUE(scene().find_any("hbutton").empty());
  for (const char* hidden : {"p1tx", "p4tx", "s5", "s8", "use5", "use8", "cezaP", "cbutton"})
    EXPECT_FALSE(shown(hidden)) << hidden;
}

TEST_F(Board4, BothTokensOfAPairStopInOneFrameAndTheSecondCardStays) {
  game->tick().fix(5);
  roll(3);  // square 3: question
  walk();
  EXPECT_EQ(token(1).waypoint_index, 4);
  EXPECT_EQ(token(2).waypoint_index, 4);
  EXPECT_EQ(token(3).waypoint_index, 0);
  texts(false, false, true, true);
  EXPECT_TRUE(shown("cezaP"));
  EXPECT_EQ(st().last_card_text, text("cezaP"));
  EXPECT_FALSE(shown("Dice"));

  call("sıngle4gc", "butıs");  // the first pair drew: tokens 1 and 2 get the points
  EXPECT_EQ(board().points1, 2);
  EXPECT_EQ(board().points2, 2);
  EXPECT_EQ(board().points3 + board().points4, 0);
  roll(2);
  walk();
  EXPECT_EQ(token(3).waypoint_index, 3);
  EXPECT_EQ(token(4).waypoint_index, 3);
  texts(true, true, false, false);
  call("sıngle4gc", "butıs");
  EXPECT_EQ(board().points3, 2);
  EXPECT_EQ(board().points4, 2);
  EXPECT_EQ(board().points1, 2);
}

// The first pair home: both banners and the win panel with every player's points. Keep
// playing lets the other pair play on alone: it rolls every turn, its turn texts stay up and
// it earns its points. When it arrives too, the panel shows the final order.
TEST_F(Board4, APairHomeOpensTheWinPanelAndTheOtherPairMayPlayOn) {
  call("sıngle4gc", "tutkapa");
  board().points1 = 2;
  board().points3 = 8;
  place(st(), 1, last() - 2);
  place(st(), 2, last() - 2);
  roll(4);  // past the end: no landing, yet the turn goes to the other pair
  walk();
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_TRUE(shown("p2tx"));
  EXPECT_TRUE(shown("winpanel"));
  EXPECT_EQ(text("winpanel-title1"), "Players 1 and 2 win!");
  EXPECT_FALSE(shown("winpanel-title2"));
  EXPECT_EQ(text("winpanel-points"),
            "P1\u00a0\u2605\u00a02   P2\u00a0\u2605\u00a00\nP3\u00a0\u2605\u00a08   "
            "P4\u00a0\u2605\u00a00");
  EXPECT_TRUE(shown("KeepPlayingButton"));
  texts(false, false, true, true);
  EXPECT_FALSE(shown("cbutton"));
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_FALSE(st().game_over);

  tap("KeepPlayingButton");
  EXPECT_FALSE(shown("winpanel"));
  ASSERT_TRUE(shown("Dice"));
  frames(1);
  EXPECT_TRUE(object("Dice").touchable);
  texts(false, false, true, true);
  auto& dice = script<FourPlayerDice>("s4dıce");
  for (int turn = 0; turn < 2; ++turn) {  // whosTurn alternates, the second pair rolls each time
    SCOPED_TRACE(turn);
    const int from = token(3).waypoint_index;
    roll(3);
    walk();
    EXPECT_EQ(token(3).waypoint_index, from + 3 + (turn == 0 ? 1 : 0));
    EXPECT_EQ(token(4).waypoint_index, token(3).waypoint_index);
    texts(false, false, true, true);
    call("sıngle4gc", "butıs");
  }
  (void)dice;
  EXPECT_EQ(board().points3, 12);
  EXPECT_EQ(board().points4, 4);
  EXPECT_EQ(board().points1 + board().points2, 2);

  place(st(), 3, last() - 1);
  place(st(), 4, last() - 1);
  roll(1);
  walk();
  EXPECT_TRUE(shown("winpanel"));
  EXPECT_EQ(text("winpanel-title3"), "Final order");
  EXPECT_FALSE(shown("winpanel-title1"));
  EXPECT_FALSE(shown("KeepPlayingButton"));
  texts(false, false, false, false);
  EXPECT_FALSE(shown("Dice"));
  EXPECT_EQ(text("winpanel-points"),
            "1st\u00a0\u00a0P1\u00a0\u2605\u00a02   P2\u00a0\u2605\u00a00\n"
            "2nd\u00a0\u00a0P3\u00a0\u2605\u00a012   P4\u00a0\u2605\u00a04");
  // A line too narrow for the panel breaks only between players: each line keeps its place,
  // names and points together, with no breakable space inside.
  std::string points = text("winpanel-points");
  for (std::size_t at = 0; (at = points.find("   ")) != std::string::npos;)
    points.replace(at, 3, "\n");
  std::size_t from = 0;
  for (std::size_t nl = 0; from <= points.size(); from = nl + 1) {
    nl = points.find('\n', from);
    if (nl == std::string::npos) nl = points.size();
    EXPECT_EQ(points.substr(from, nl - from).find(' '), std::string::npos)
        << points.substr(from, nl - from);
  }
  tap("WinMenuButton");
  EXPECT_EQ(scene().number(), 0);
}

TEST_F(Board4, ARollPastTheLastSquareLeavesTheStartSquareBehind) {
  place(st(), 1, last() - 1);
  place(st(), 2, 0);
  roll(4);
  walk();
  // Token 1 stops on the last square without a landing; token 2 lands on square 4.
  EXPECT_EQ(token(1).waypoint_index, token(1).waypoint_count());
  EXPECT_EQ(st().start_squares[0], last() - 1);
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_EQ(st().start_squares[1], 4);
  call("sıngle4gc", "butıs");
  roll(1);  // the second pair
  walk();
  call("sıngle4gc", "butıs");
  // The first pair's later roll: token 1 cannot move, but its index now exceeds the roll plus its
  // old start square, so it lands on the last square.
  roll(1);
  walk();
  EXPECT_EQ(st().start_squares[0], last());
  EXPECT_EQ(st().start_squares[1], 5);
}

TEST_F(Board4, ATapWhileAPairWalksIsRefused) {
  roll(6);
  frames(10);
  EXPECT_FALSE(object("Dice").touchable);
  roll_rig(rt()).push(2);
  for (Script* s : object("Dice").scripts) s->on_touch();
  walk();
  EXPECT_EQ(st().last_roll, 6);
  EXPECT_EQ(token(1).waypoint_index, 7);
  EXPECT_EQ(token(2).waypoint_index, 7);
  EXPECT_EQ(token(3).waypoint_index, 0);
}

TEST_F(Board4, MovePlayerOutsideOneToFourChangesNothing) {
  call("sıngle4gc", "randomMethdevam");
  for (int v : {0, 5, -1}) {
    call("sıngle4gc", "MovePlayer", v);
    EXPECT_TRUE(shown("cezaP"));
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(token(k).move_allowed);
  }
}

TEST_F(Board4, ReloadingRestartsTurnsAndKeepsTheLastCard) {
  call("sıngle4gc", "randomMethR");
  roll(3);
  walk();
  const std::string ceza = st().last_card_text;
  rt().request_load(2);
  frames(1);
  texts(true, true, false, false);
  EXPECT_EQ(st().last_card_text, ceza);
  EXPECT_EQ(st().last_roll, 3);
  EXPECT_EQ(script<FourPlayerDice>("s4dıce").turn, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(st().start_squares[static_cast<std::size_t>(k)], 0);
}

}  // namespace
}  // namespace dicedare
