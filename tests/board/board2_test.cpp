// The two-player board's turn loop on the real scene: walks, landings, finishes, overlapping
// rolls, long frames and what survives a reload of the board.

#include "board/single2.h"
#include "board/dice.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Board2 : public testing::GameFixture {
 protected:
  void SetUp() override { start(1); }
  BoardState& st() { return rt().shared<Sıngle2State>(); }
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
  EXPECT_EQ(token(1).waypointIndex, 0);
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
  EXPECT_EQ(token(1).waypointIndex, 4);
  EXPECT_EQ(st().startWaypoint[0], 3);
  EXPECT_FALSE(token(1).moveAllowed);
  EXPECT_FALSE(shown("Player1MoveText"));
  EXPECT_TRUE(shown("Player2MoveText"));
  EXPECT_FALSE(shown("Dice"));
  EXPECT_TRUE(shown("cbutton"));
  EXPECT_TRUE(shown("hbutton"));
  EXPECT_TRUE(shown("panelgıbı"));
  EXPECT_TRUE(shown("cezaP"));  // square 3 is a question square
  EXPECT_EQ(st().lastDraw.rfind("randomMeth", 0), 0u);
  // The token rests exactly on its square.
  const Vec3 at = object("Player1").position;
  const Vec3 wp = scene().get(token(1).waypoints[3])->position;
  EXPECT_EQ(at.x, wp.x);
  EXPECT_EQ(at.y, wp.y);

  call("sıngle2", "butıs");
  roll(2);
  walk();
  EXPECT_EQ(token(2).waypointIndex, 3);
  EXPECT_TRUE(shown("Player1MoveText"));
  call("sıngle2", "butıs");
  roll(4);
  walk();
  EXPECT_EQ(token(1).waypointIndex, 8);
  EXPECT_EQ(st().startWaypoint[0], 7);
  EXPECT_EQ(st().lastDraw, "randomMethSeng");  // square 7 is a song square; English scene
}

TEST_F(Board2, LandingExactlyOnTheLastWaypointLandsAndFinishesInOneFrame) {
  struct Case {
    int player;
    bool p1_text, p2_text;
  };
  for (const Case c : {Case{1, false, true}, Case{2, false, false}}) {
    SCOPED_TRACE(c.player);
    start(1);
    if (c.player == 2) {
      script<sıng2dice>("sıng2dice").whosTurn = -1;
      object("Player1MoveText").own_shown = false;
      object("Player2MoveText").own_shown = true;
    }
    place(st(), c.player, last() - 3);
    roll(3);
    walk();
    EXPECT_EQ(token(c.player).waypointIndex, token(c.player).waypoint_count());
    EXPECT_EQ(shown("Player1MoveText"), c.p1_text);
    EXPECT_EQ(shown("Player2MoveText"), c.p2_text);
    EXPECT_FALSE(shown("Dice"));
    EXPECT_TRUE(shown(c.player == 1 ? "p1tx" : "p2tx"));
    EXPECT_TRUE(shown("cbutton"));  // it landed, beyond the card squares
    EXPECT_FALSE(st().gameOver);
    // The confirm button gives the points and shows the dice, but the finish hides it again.
    call("sıngle2", "butıs");
    frames(1);
    EXPECT_FALSE(shown("Dice"));
    auto& board = script<sıngle2>("sıngle2");
    EXPECT_EQ(board.gp0, c.player == 1 ? 2 : 0);
    EXPECT_EQ(board.gp2, 0);
  }
}

TEST_F(Board2, ARollPastTheLastWaypointStopsThereWithoutALanding) {
  place(st(), 1, last() - 2);
  roll(6);
  walk();
  EXPECT_EQ(token(1).waypointIndex, token(1).waypoint_count());
  EXPECT_EQ(st().startWaypoint[0], last() - 2);  // no landing
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("Player2MoveText"));
  EXPECT_FALSE(shown("cbutton"));
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_FALSE(shown("Dice"));
  EXPECT_TRUE(shown("p1tx"));
  const Vec3 at = object("Player1").position;
  const Vec3 wp = scene().get(token(1).waypoints.back())->position;
  EXPECT_EQ(at.x, wp.x);
  EXPECT_EQ(at.y, wp.y);
}

TEST_F(Board2, ATapDuringARollIsIgnored) {
  auto& dice = script<sıng2dice>("sıng2dice");
  rt().rig().push(2);
  for (Script* s : object("Dice").scripts) s->on_touch();
  frames(5);
  EXPECT_FALSE(dice.rollAllowed);
  for (Script* s : object("Dice").scripts) s->on_touch();
  frames(70);
  EXPECT_TRUE(dice.rollAllowed);
  EXPECT_EQ(dice.whosTurn, -1);  // one roll only
  EXPECT_EQ(st().diceSideThrown, 2);
  EXPECT_EQ(rt().scene()->routines().active(), 0u);
  // The face left showing is the roll.
  EXPECT_EQ(rt().sprites().path(object("Dice").image), "DiceSides/2.png");
}

TEST_F(Board2, ATapDuringAWalkStartsTheNextRollWhichGovernsBothLandings) {
  roll(6);  // player 1 walks six squares ...
  frames(10);
  ASSERT_TRUE(token(1).moveAllowed);
  ASSERT_TRUE(shown("Dice"));
  roll(2);  // ... and player 2 rolls before player 1 has arrived
  walk();
  // The new value also governs the landing of the token that was still walking.
  EXPECT_EQ(st().diceSideThrown, 2);
  EXPECT_LE(token(1).waypointIndex, 7);
  EXPECT_EQ(token(2).waypointIndex, 3);
}

TEST_F(Board2, AVeryLongFrameMovesOnlyUpToTheNextWaypoint) {
  roll(5);
  frames(1, 1000.0f);  // the first step reaches waypoint 0 at once
  frames(1, 1000.0f);
  EXPECT_EQ(token(1).waypointIndex, 2);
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
    EXPECT_FALSE(token(1).moveAllowed);
    EXPECT_FALSE(token(2).moveAllowed);
  }
  call("sıngle2", "MovePlayer", 2);
  EXPECT_TRUE(token(2).moveAllowed);
  EXPECT_FALSE(shown("cezaP"));
}

TEST_F(Board2, ReenteringTheBoardKeepsTheLastCardAndRollAndResetsTheRest) {
  call("sıngle2", "randomMethReng");
  roll(4);
  walk();
  const std::string ceza = st().ceza;
  const int row = st().randomP;
  const int thrown = st().diceSideThrown;
  call("sıngle2", "gecıs");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  rt().request_load(1);
  frames(1);
  EXPECT_EQ(st().ceza, ceza);
  EXPECT_EQ(st().randomP, row);
  EXPECT_EQ(st().diceSideThrown, thrown);
  EXPECT_EQ(st().startWaypoint[0], 0);
  EXPECT_FALSE(st().gameOver);
  EXPECT_EQ(token(1).waypointIndex, 0);
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_EQ(script<sıng2dice>("sıng2dice").whosTurn, 1);
}

}  // namespace
}  // namespace dicedare
