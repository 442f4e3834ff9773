// The basic board: single turns, its own square table, a finish that locks the dice, and state
// that a reload continues from.

#include "board/basic_board.h"
#include "board/dice.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Basic : public testing::GameFixture {
 protected:
  void SetUp() override { start(3); }
  BoardState& st() { return rt().shared<BasicBoardState>(); }
  int last() { return token(1).waypoint_count() - 1; }
};

TEST_F(Basic, TurnsRotateAndContinueSquaresGiveNoCard) {
  auto& dice = script<Dice>("Dice");
  dice.maxPlayers = 2;
  roll(2);  // token 1 to square 2: a continue square, no card here
  walk();
  EXPECT_EQ(token(1).waypointIndex, 3);
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_TRUE(shown("cbutton"));
  EXPECT_TRUE(shown("Player2MoveText"));
  call("GameControl", "butıs");
  roll(1);  // token 2 to square 1: a question square, drawn from the exercise deck
  walk();
  EXPECT_EQ(st().lastDraw, "randomMeth");
  // With two players the text still moves on to token 3, but token 1 rolls next.
  EXPECT_TRUE(shown("Player3MoveText"));
  EXPECT_FALSE(shown("Player1MoveText"));
  call("GameControl", "butıs");
  roll(5);
  walk();
  EXPECT_EQ(token(1).waypointIndex, 8);
  EXPECT_EQ(token(3).waypointIndex, 0);
  EXPECT_EQ(st().lastDraw, "randomMethS");
  EXPECT_EQ(text("cezaP"), "YUKSEK SESLE SARKI SOYLE");
}

TEST_F(Basic, LandingExactlyOnTheLastSquareDrawsAndThenTheDiceRefusesTaps) {
  place(st(), 1, last() - 3);
  roll(3);
  walk();
  EXPECT_TRUE(st().gameOver);
  EXPECT_TRUE(shown("cbutton"));
  call("GameControl", "butıs");
  EXPECT_TRUE(shown("Dice"));
  auto& dice = script<Dice>("Dice");
  const int turn = dice.whosTurn;
  for (Script* s : object("Dice").scripts) s->on_touch();
  frames(70);
  EXPECT_EQ(dice.whosTurn, turn);
}

TEST_F(Basic, ARollPastTheEndStopsWithoutALandingAndLocksTheGame) {
  place(st(), 1, last() - 1);
  roll(5);
  walk();
  EXPECT_TRUE(st().gameOver);
  EXPECT_FALSE(shown("cbutton"));
  EXPECT_TRUE(shown("Dice"));
  EXPECT_TRUE(shown("Player1MoveText"));
}

TEST_F(Basic, TokenTwoFinishingHidesTheFirstTwoTurnTexts) {
  script<Dice>("Dice").whosTurn = 2;
  place(st(), 2, last() - 1);
  roll(6);
  walk();
  EXPECT_TRUE(st().gameOver);
  EXPECT_FALSE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("Player2MoveText"));
}

TEST_F(Basic, ATapDuringAWalkMovesTheNextToken) {
  roll(6);
  frames(10);
  roll(1);
  walk();
  EXPECT_EQ(token(2).waypointIndex, 2);
  EXPECT_EQ(st().diceSideThrown, 1);
}

TEST_F(Basic, AReloadContinuesFromTheStartSquaresOfTheRun) {
  roll(3);
  walk();
  EXPECT_EQ(st().startWaypoint[0], 3);
  rt().request_load(3);
  frames(1);
  EXPECT_EQ(st().startWaypoint[0], 3);   // not reset
  EXPECT_EQ(token(1).waypointIndex, 0);  // the new token starts over
  roll(5);
  frames(400);
  // The old start square makes the new walk run on past square 5, to square 3 + 5.
  EXPECT_EQ(st().startWaypoint[0], 8);
  EXPECT_EQ(token(1).waypointIndex, 9);
}

TEST_F(Basic, MovePlayerOutsideOneToFourChangesNothing) {
  call("GameControl", "randomMethY");
  for (int v : {0, 5, -1}) {
    call("GameControl", "MovePlayer", v);
    EXPECT_TRUE(shown("cezaP"));
  }
}

}  // namespace
}  // namespace dicedare
