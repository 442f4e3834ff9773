// The basic board: single turns, its own square table, a finish that locks the dice and opens
// the win panel, and a reload that starts a new game.

#include "board/boards.h"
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
  auto& dice = script<BasicBoardDice>("Dice");
  dice.max_players = 2;
  roll(2);  // token 1 to square 2: a continue square, no card here
  walk();
  EXPECT_EQ(token(1).waypoint_index, 3);
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_TRUE(shown("cbutton"));
  EXPECT_TRUE(shown("Player2MoveText"));
  call("GameControl", "butıs");
  roll(1);  // token 2 to square 1: a question square, drawn from the exercise deck
  walk();
  EXPECT_EQ(st().last_draw_operation, "randomMeth");
  // With two players the text still moves on to token 3, but token 1 rolls next.
  EXPECT_TRUE(shown("Player3MoveText"));
  EXPECT_FALSE(shown("Player1MoveText"));
  call("GameControl", "butıs");
  roll(5);
  walk();
  EXPECT_EQ(token(1).waypoint_index, 8);
  EXPECT_EQ(token(3).waypoint_index, 0);
  EXPECT_EQ(st().last_draw_operation, "randomMethS");
  EXPECT_EQ(text("cezaP"), "YUKSEK SESLE SARKI SOYLE");
}

// The end of a game, by a walk that ends on the last square or one that would run past it:
// the game locks, the dice looks it, the win panel names the winner, no card is left open and
// no turn text names a next player. Play again starts a new game for one life.
TEST_F(Basic, ReachingTheLastSquareEndsTheGameWithTheWinPanel) {
  for (int overshoot : {0, 4}) {
    SCOPED_TRACE(overshoot);
    start(3);
    script<BasicBoardDice>("Dice").turn = 3;
    place(st(), 3, last() - 3);
    roll(3 + overshoot > 6 ? 6 : 3 + overshoot);
    walk();

    EXPECT_EQ(token(3).waypoint_index, token(3).waypoint_count());
    EXPECT_TRUE(st().game_over);
    EXPECT_TRUE(shown("winpanel"));
    EXPECT_EQ(text("winpanel-title3"), "3. oyuncu kazandı!");
    EXPECT_FALSE(shown("winpanel-title1"));
    for (const char* gone : {"cbutton", "cezaP", "Player1MoveText", "Player2MoveText",
                             "Player3MoveText", "Player4MoveText"})
      EXPECT_FALSE(shown(gone)) << gone;
    frames(1);
    EXPECT_FALSE(object("Dice").touchable);
    auto& dice = script<BasicBoardDice>("Dice");
    const int turn = dice.turn;
    for (Script* s : object("Dice").scripts) s->on_touch();
    frames(70);
    EXPECT_EQ(dice.turn, turn);
  }
  game->store().set("canst", 0);
  tap("PlayAgainButton");
  EXPECT_TRUE(shown("winpanel-nolives"));
  game->store().set("canst", 1);
  tap("PlayAgainButton");
  EXPECT_EQ(scene().number(), 3);
  EXPECT_EQ(game->store().get("canst", -1), 0);
  EXPECT_FALSE(st().game_over);
  EXPECT_FALSE(shown("winpanel"));
  EXPECT_TRUE(object("Dice").touchable);
}

TEST_F(Basic, TokenTwoFinishingHidesTheFirstTwoTurnTexts) {
  script<BasicBoardDice>("Dice").turn = 2;
  place(st(), 2, last() - 1);
  roll(6);
  walk();
  EXPECT_TRUE(st().game_over);
  EXPECT_FALSE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("Player2MoveText"));
}

TEST_F(Basic, ATapDuringAWalkIsRefused) {
  roll(6);
  frames(10);
  rt().rig().push(1);
  for (Script* s : object("Dice").scripts) s->on_touch();
  walk();
  EXPECT_EQ(token(1).waypoint_index, 7);
  EXPECT_EQ(token(2).waypoint_index, 0);
  EXPECT_EQ(st().last_roll, 6);
}

// Every load is a new game: the start squares go back to 0 and a finished game is over.
TEST_F(Basic, AReloadStartsAFreshGame) {
  roll(3);
  walk();
  EXPECT_EQ(st().start_squares[0], 3);
  st().game_over = true;
  rt().request_load(3);
  frames(1);
  EXPECT_EQ(st().start_squares[0], 0);
  EXPECT_FALSE(st().game_over);
  EXPECT_EQ(token(1).waypoint_index, 0);
  roll(2);
  walk();
  EXPECT_EQ(st().start_squares[0], 2);
  EXPECT_EQ(token(1).waypoint_index, 3);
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
