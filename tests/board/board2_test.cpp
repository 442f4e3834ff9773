// The two-player board's turn loop on the real scene: walks, landings, finishes, overlapping
// rolls, long frames and what survives a reload of the board.

#include "board/boards.h"
#include "board/dice.h"
#include "board/roll_rig.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Board2 : public testing::GameFixture {
 protected:
  void SetUp() override { start(1); }
  BoardState& st() { return rt().shared<TwoPlayerState>(); }
  int last() { return token(1).waypoint_count() - 1; }
};

TEST_F(Board2, SceneStartSetsTheFirstStates) {
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("Player2MoveText"));
  EXPECT_TRUE(shown("naber"));
  EXPECT_TRUE(shown("tutorıal"));
  EXPECT_TRUE(shown("Dice"));
  for (const char* hidden : {"naber2", "p1tx", "p2tx", "cezalarınpaneli", "cezaP", "cbutton",
                             "hbutton", "puanpanel", "s1", "s4", "use1", "use4"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_GE(token(1).waypoint_count(), 30);
  EXPECT_EQ(token(1).waypoint_index, 0);
  // Both tokens stand on their waypoint 0.
  for (int k = 1; k <= 2; ++k) {
    const Vec3 at = object("Player" + std::to_string(k)).position;
    const Vec3 wp = scene().get(token(k).waypoints[0])->position;
    EXPECT_EQ(at.x, wp.x);
    EXPECT_EQ(at.y, wp.y);
  }
}

TEST_F(Board2, WalksFromTheStartAndFromALaterSquareLandOnStartPlusRoll) {
  roll(3);
  walk();
  EXPECT_EQ(token(1).waypoint_index, 4);
  EXPECT_EQ(st().start_squares[0], 3);
  EXPECT_FALSE(token(1).move_allowed);
  EXPECT_FALSE(shown("Player1MoveText"));
  EXPECT_TRUE(shown("Player2MoveText"));
  EXPECT_FALSE(shown("Dice"));
  EXPECT_TRUE(shown("cbutton"));
  EXPECT_TRUE(shown("hbutton"));
  EXPECT_TRUE(shown("panelgıbı"));
  EXPECT_TRUE(shown("cezaP"));  // square 3 is a question square
  EXPECT_EQ(st().last_draw_operation.rfind("randomMeth", 0), 0u);
  // The token rests exactly on its square.
  const Vec3 at = object("Player1").position;
  const Vec3 wp = scene().get(token(1).waypoints[3])->position;
  EXPECT_EQ(at.x, wp.x);
  EXPECT_EQ(at.y, wp.y);

  call("sıngle2", "butıs");
  roll(2);
  walk();
  EXPECT_EQ(token(2).waypoint_index, 3);
  EXPECT_TRUE(shown("Player1MoveText"));
  call("sıngle2", "butıs");
  roll(4);
  walk();
  EXPECT_EQ(token(1).waypoint_index, 8);
  EXPECT_EQ(st().start_squares[0], 7);
  EXPECT_EQ(st().last_draw_operation,
            "randomMethSeng");  // square 7 is a song square; English scene
}

// The end of a game, whichever player gets there: the banner, and a win panel naming the
// winner with both players' points; no turn text and no card buttons remain. Play again
// costs a life and is refused with a message when none is left; Menu leads to the menu.
TEST_F(Board2, ReachingTheLastSquareEndsTheGameWithTheWinPanel) {
  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    start(1);
    if (player == 2) {
      script<TwoPlayerDice>("sıng2dice").turn = -1;
      object("Player1MoveText").own_shown = false;
      object("Player2MoveText").own_shown = true;
    }
    call("sıngle2", "tutkapa");
    auto& board = script<TwoPlayerBoard>("sıngle2");
    board.points1 = 4;
    board.points2 = 6;
    place(st(), player, last() - 3);
    roll(3);
    walk();
    EXPECT_EQ(token(player).waypoint_index, token(player).waypoint_count());
    for (const char* gone :
         {"Player1MoveText", "Player2MoveText", "Dice", "cbutton", "hbutton", "cezaP", "panelgıbı"})
      EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_TRUE(shown(player == 1 ? "p1tx" : "p2tx"));
    EXPECT_TRUE(shown("winpanel"));
    EXPECT_TRUE(shown(player == 1 ? "winpanel-title1" : "winpanel-title2"));
    EXPECT_FALSE(shown(player == 1 ? "winpanel-title2" : "winpanel-title1"));
    EXPECT_EQ(text(player == 1 ? "winpanel-title1" : "winpanel-title2"),
              player == 1 ? "Player 1 wins!" : "Player 2 wins!");
    EXPECT_EQ(text("winpanel-points"), "P1\u00a0\u2605\u00a04   P2\u00a0\u2605\u00a06");
    EXPECT_FALSE(shown("winpanel-nolives"));
  }
  // The panel follows the board's language.
  call("sıngle2", "dildegistir");
  frames(1);
  EXPECT_EQ(text("winpanel-title2"), "2. oyuncu kazandı!");
  EXPECT_EQ(text("PlayAgainButton"), "Tekrar oyna");

  Store& store = game->store();
  store.set("canst", 2);
  // A tap in the panel's first second (a Done tap a moment late) starts nothing.
  tap("PlayAgainButton");
  EXPECT_TRUE(shown("winpanel"));
  EXPECT_EQ(store.get("canst", -1), 2);
  frames(60);
  store.set("canst", 0);
  tap("PlayAgainButton");
  EXPECT_EQ(scene().number(), 1);
  EXPECT_TRUE(shown("winpanel"));
  EXPECT_TRUE(shown("winpanel-nolives"));
  EXPECT_EQ(store.get("canst", -1), 0);

  store.set("canst", 2);
  tap("PlayAgainButton");
  EXPECT_EQ(store.get("canst", -1), 1);
  EXPECT_EQ(scene().number(), 1);
  EXPECT_FALSE(shown("winpanel"));
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_TRUE(shown("Dice"));
  EXPECT_EQ(token(2).waypoint_index, 0);

  call("sıngle2", "tutkapa");
  place(st(), 1, last() - 1);
  roll(1);
  walk();
  ASSERT_TRUE(shown("winpanel"));
  tap("WinMenuButton");
  EXPECT_EQ(scene().number(), 0);
  EXPECT_EQ(store.get("canst", -1), 1);
}

TEST_F(Board2, ARollPastTheLastWaypointStopsThereWithoutALanding) {
  place(st(), 1, last() - 2);
  roll(6);
  walk();
  EXPECT_EQ(token(1).waypoint_index, token(1).waypoint_count());
  EXPECT_EQ(st().start_squares[0], last() - 2);  // no landing
  EXPECT_FALSE(shown("cbutton"));
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_FALSE(shown("Dice"));
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_TRUE(shown("winpanel"));
  const Vec3 at = object("Player1").position;
  const Vec3 wp = scene().get(token(1).waypoints.back())->position;
  EXPECT_EQ(at.x, wp.x);
  EXPECT_EQ(at.y, wp.y);
}

TEST_F(Board2, ATapDuringARollIsIgnored) {
  auto& dice = script<TwoPlayerDice>("sıng2dice");
  roll_rig(rt()).push(2);
  for (Script* s : object("Dice").scripts) s->on_touch();
  frames(5);
  EXPECT_FALSE(dice.roll_allowed);
  for (Script* s : object("Dice").scripts) s->on_touch();
  frames(70);
  EXPECT_TRUE(dice.roll_allowed);
  EXPECT_EQ(dice.turn, -1);  // one roll only
  EXPECT_EQ(st().last_roll, 2);
  EXPECT_EQ(rt().scene()->routines().active(), 0u);
  // The face left showing is the roll.
  EXPECT_EQ(rt().sprites().path(object("Dice").image), "DiceSides/2.png");
}

// From the start of a roll until the token has landed and its card has been judged the dice
// takes no tap, and shows it; a landing card is always the card of the square the token is on.
TEST_F(Board2, TheDiceRefusesTapsUntilTheTokenHasLandedAndItsCardIsJudged) {
  SceneObject& dice = object("Dice");
  EXPECT_TRUE(dice.touchable);
  roll_rig(rt()).push(6);
  for (Script* s : dice.scripts) s->on_touch();
  frames(1);
  EXPECT_FALSE(dice.touchable);  // rolling
  for (int i = 0; i < 200 && scene().routines().active() > 0; ++i) frames(1);
  frames(10);
  ASSERT_TRUE(token(1).move_allowed);
  ASSERT_TRUE(shown("Dice"));
  EXPECT_FALSE(dice.touchable);  // walking
  roll_rig(rt()).push(2);
  for (Script* s : dice.scripts) s->on_touch();  // as a tap would, were it delivered
  EXPECT_EQ(scene().routines().active(), 0u);
  walk();
  EXPECT_EQ(st().last_roll, 6);
  EXPECT_EQ(token(1).waypoint_index, 7);
  EXPECT_EQ(token(2).waypoint_index, 0);
  EXPECT_EQ(st().last_draw_operation, "randomMethReng");  // square 6 is a dare square
  call("sıngle2", "butısh");
  frames(1);
  EXPECT_TRUE(dice.touchable);
  roll(2);  // the face pushed for the refused tap is the one this roll ends on

  walk();
  EXPECT_EQ(token(2).waypoint_index, 3);
}

TEST_F(Board2, AVeryLongFrameMovesOnlyUpToTheNextWaypoint) {
  roll(5);
  frames(1, 1000.0f);  // the first step reaches waypoint 0 at once
  frames(1, 1000.0f);
  EXPECT_EQ(token(1).waypoint_index, 2);
  const Vec3 at = object("Player1").position;
  const Vec3 wp = scene().get(token(1).waypoints[1])->position;
  EXPECT_EQ(at.x, wp.x);
  EXPECT_EQ(at.y, wp.y);
}

TEST_F(Board2, MovePlayerWithAnythingButOneOrTwoChangesNothing) {
  call("sıngle2", "randomMethdevam");
  ASSERT_TRUE(shown("cezaP"));
  for (int v : {0, 3, -1}) {
    call("sıngle2", "MovePlayer", v);
    EXPECT_TRUE(shown("cezaP")) << v;
    EXPECT_FALSE(token(1).move_allowed);
    EXPECT_FALSE(token(2).move_allowed);
  }
  call("sıngle2", "MovePlayer", 2);
  EXPECT_TRUE(token(2).move_allowed);
  EXPECT_FALSE(shown("cezaP"));
}

TEST_F(Board2, ReenteringTheBoardKeepsTheLastCardAndRollAndResetsTheRest) {
  call("sıngle2", "randomMethReng");
  roll(4);
  walk();
  const std::string ceza = st().last_card_text;
  const int row = st().last_card_row;
  const int thrown = st().last_roll;
  call("sıngle2", "gecıs");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  rt().request_load(1);
  frames(1);
  EXPECT_EQ(st().last_card_text, ceza);
  EXPECT_EQ(st().last_card_row, row);
  EXPECT_EQ(st().last_roll, thrown);
  EXPECT_EQ(st().start_squares[0], 0);
  EXPECT_FALSE(st().game_over);
  EXPECT_EQ(token(1).waypoint_index, 0);
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_EQ(script<TwoPlayerDice>("sıng2dice").turn, 1);
}

}  // namespace
}  // namespace dicedare
