// The four-player board: pairs that walk together, pair-wise turn texts, finishes that leave the
// dice in play, and the crediting of points per pair.

#include "board/dice.h"
#include "board/single4.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Board4 : public testing::GameFixture {
 protected:
  void SetUp() override { start(2); }
  BoardState& st() { return rt().shared<Sıngle4State>(); }
  sıngle4gc& board() { return script<sıngle4gc>("sıngle4gc"); }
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
  EXPECT_EQ(token(1).waypointIndex, 4);
  EXPECT_EQ(token(2).waypointIndex, 4);
  EXPECT_EQ(token(3).waypointIndex, 0);
  texts(false, false, true, true);
  EXPECT_TRUE(shown("cezaP"));
  EXPECT_EQ(st().ceza, text("cezaP"));
  EXPECT_FALSE(shown("Dice"));

  call("sıngle4gc", "butıs");  // the first pair drew: tokens 1 and 2 get the points
  EXPECT_EQ(board().gp1, 2);
  EXPECT_EQ(board().gp2, 2);
  EXPECT_EQ(board().gp3 + board().gp4, 0);
  roll(2);
  walk();
  EXPECT_EQ(token(3).waypointIndex, 3);
  EXPECT_EQ(token(4).waypointIndex, 3);
  texts(true, true, false, false);
  call("sıngle4gc", "butıs");
  EXPECT_EQ(board().gp3, 2);
  EXPECT_EQ(board().gp4, 2);
  EXPECT_EQ(board().gp1, 2);
}

TEST_F(Board4, APairEndingExactlyOnTheLastSquareDrawsAndShowsBothBanners) {
  place(st(), 1, last() - 2);
  place(st(), 2, last() - 2);
  roll(2);
  walk();
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_TRUE(shown("p2tx"));
  EXPECT_TRUE(shown("cbutton"));
  texts(false, false, true, true);
  EXPECT_FALSE(st().gameOver);
  call("sıngle4gc", "butıs");
  frames(1);
  EXPECT_TRUE(shown("Dice"));  // play goes on for the other pair
}

TEST_F(Board4, ARollPastTheLastSquareLeavesTheStartSquareBehind) {
  place(st(), 1, last() - 1);
  place(st(), 2, 0);
  roll(4);
  walk();
  // Token 1 stops on the last square without a landing; token 2 lands on square 4.
  EXPECT_EQ(token(1).waypointIndex, token(1).waypoint_count());
  EXPECT_EQ(st().startWaypoint[0], last() - 1);
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_EQ(st().startWaypoint[1], 4);
  call("sıngle4gc", "butıs");
  roll(1);  // the second pair
  walk();
  call("sıngle4gc", "butıs");
  // The first pair's later roll: token 1 cannot move, but its index now exceeds the roll plus its
  // old start square, so it lands on the last square.
  roll(1);
  walk();
  EXPECT_EQ(st().startWaypoint[0], last());
  EXPECT_EQ(st().startWaypoint[1], 5);
}

TEST_F(Board4, RollsOfAFinishedPairMoveNothingAndOnlyTheTurnChanges) {
  for (int k = 1; k <= 2; ++k) {
    place(st(), k, last());
    token(k).waypointIndex = token(k).waypoint_count();
  }
  auto& dice = script<s4dıce>("s4dıce");
  frames(1);
  const std::string before = st().lastDraw;
  roll(2);
  frames(5);
  EXPECT_EQ(st().lastDraw, before);
  EXPECT_EQ(dice.whosTurn, -1);
  EXPECT_TRUE(shown("Dice"));
  roll(2);
  walk();
  EXPECT_EQ(token(3).waypointIndex, 3);
}

TEST_F(Board4, ATapDuringAWalkMovesTheOtherPair) {
  roll(6);
  frames(10);
  roll(2);
  walk();
  EXPECT_EQ(st().diceSideThrown, 2);
  EXPECT_EQ(token(3).waypointIndex, 3);
  EXPECT_EQ(token(4).waypointIndex, 3);
  EXPECT_LE(token(1).waypointIndex, 7);
}

TEST_F(Board4, MovePlayerOutsideOneToFourChangesNothing) {
  call("sıngle4gc", "randomMethdevam");
  for (int v : {0, 5, -1}) {
    call("sıngle4gc", "MovePlayer", v);
    EXPECT_TRUE(shown("cezaP"));
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(token(k).moveAllowed);
  }
}

TEST_F(Board4, ReloadingRestartsTurnsAndKeepsTheLastCard) {
  call("sıngle4gc", "randomMethR");
  roll(3);
  walk();
  const std::string ceza = st().ceza;
  rt().request_load(2);
  frames(1);
  texts(true, true, false, false);
  EXPECT_EQ(st().ceza, ceza);
  EXPECT_EQ(st().diceSideThrown, 3);
  EXPECT_EQ(script<s4dıce>("s4dıce").whosTurn, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(st().startWaypoint[static_cast<std::size_t>(k)], 0);
}

}  // namespace
}  // namespace dicedare
