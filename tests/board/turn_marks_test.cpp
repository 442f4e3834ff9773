// Whose turn and whose card, on the three boards: the highlighted panel and token, the heading
// of an open card in the board's language, and the sounds each moment of a turn plays.

#include <algorithm>

#include "board/boards.h"
#include "board/dice.h"
#include "presentation/game_sounds.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

const char* board_script(int scene) {
  return scene == 1 ? "sıngle2" : scene == 2 ? "sıngle4gc" : "GameControl";
}

class TurnMarks : public testing::GameFixture {
 protected:
  // Which players have their panel and their token marked, one digit each: "0110".
  std::string marked(int players) {
    std::string s;
    for (int k = 1; k <= players; ++k) {
      const bool panel = object("PlayerPanel" + std::to_string(k)).look.active;
      const bool token = object("Player" + std::to_string(k)).look.active;
      EXPECT_EQ(panel, token) << "player " << k;
      s += panel ? '1' : '0';
    }
    return s;
  }
  void turn(int face) {
    roll(face);
    walk();
  }
  std::string header() { return text("CardHeader"); }
  Color header_fill() { return object("CardHeader").look.fill; }
  Color name_colour(int k) { return object("P" + std::to_string(k) + "Name").label->color; }
  std::deque<std::string>& clips() { return game->recording_audio()->once_clips; }
  long count(std::string_view clip) {
    return std::count(clips().begin(), clips().end(), std::string(clip));
  }
};

bool same(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(TurnMarks, WhileACardIsOpenTheDrawerActsAndTheTurnTextSaysWhoIsNext) {
  struct Case {
    int scene, players;
    std::vector<std::string> after;  // at the start, then after each card is judged
    const char* next;                // the shown turn text while the first card is open
  };
  for (const Case& c : {Case{1, 2, {"10", "01", "10", "01"}, "Next: Player 2"},
                        Case{2, 4, {"1100", "0011", "1100", "0011"}, "Next: Player 3"},
                        Case{3, 4, {"1000", "0100", "0010", "0001"}, nullptr}}) {
    SCOPED_TRACE(c.scene);
    start(c.scene);
    frames(1);
    EXPECT_EQ(marked(c.players), c.after[0]);
    for (std::size_t i = 1; i < c.after.size(); ++i) {
      turn(1);
      // The card is the drawer's to do: the mark stays on them until it is judged.
      EXPECT_EQ(marked(c.players), c.after[i - 1]) << "card " << i;
      if (c.next && i == 1) {
        EXPECT_EQ(text(c.scene == 1 ? "Player2MoveText" : "Player3MoveText"), c.next);
      }
      call(board_script(c.scene), "butıs");
      frames(1);
      EXPECT_EQ(marked(c.players), c.after[i]) << "after card " << i;
    }
  }
  // The turn text asks the next player to roll once the card is judged.
  start(1);
  turn(1);
  EXPECT_EQ(text("Player2MoveText"), "Next: Player 2");
  call("sıngle2", "butıs");
  frames(1);
  EXPECT_EQ(text("Player2MoveText"), "Player 2, roll the dice!");
  // Once player 2 has won on the two-player board no turn text is shown, and no mark.
  start(1);
  BoardState& st = rt().shared<TwoPlayerState>();
  script<TwoPlayerDice>("sıng2dice").turn = -1;
  object("Player1MoveText").own_shown = false;
  object("Player2MoveText").own_shown = true;
  place(st, 2, token(2).waypoint_count() - 3);
  turn(2);
  EXPECT_EQ(marked(2), "00");
}

TEST_F(TurnMarks, TheCardHeaderNamesKindAndOwnerInTheBoardsLanguage) {
  struct Case {
    int scene, language, face;
    std::string header;
  };
  for (const Case& c : {
           Case{1, 1, 3, "Question  ·  P1"},        // square 3
           Case{1, 3, 6, "Gage  ·  P1"},            // square 6, French
           Case{1, 7, 6, "Batsu-gēmu  ·  P1"},      // Japanese, in the romaji of its screens
           Case{1, 6, 1, "真心話  ·  P1"},          // square 1, Chinese
           Case{1, 9, 2, "Συνέχεια  ·  P1"},        // square 2, the continue card, Greek
           Case{2, 2, 1, "Soru  ·  P1 & P2"},       // the first pair draws together, Turkish
           Case{2, 8, 2, "Дальше  ·  P1 & P2"},     // Russian
           Case{3, 0, 3, "Hareket  ·  1. oyuncu"},  // the basic board's own words
       }) {
    SCOPED_TRACE(c.header);
    start(c.scene);
    if (c.scene == 1) script<TwoPlayerBoard>("sıngle2").language_index = c.language;
    if (c.scene == 2) script<FourPlayerBoard>("sıngle4gc").language_index = c.language;
    turn(c.face);
    ASSERT_TRUE(shown("cezaP"));
    EXPECT_TRUE(shown("CardHeader"));
    EXPECT_EQ(header(), c.header);
    EXPECT_TRUE(same(header_fill(), name_colour(1)));
  }

  // The next card belongs to the next player, in that player's colour; the second pair's
  // cards name both of its players.
  for (int scene : {1, 2}) {
    start(scene);
    turn(1);
    call(board_script(scene), "butıs");
    turn(1);
    EXPECT_EQ(header(), scene == 1 ? "Question  ·  P2" : "Question  ·  P3 & P4");
    EXPECT_TRUE(same(header_fill(), name_colour(scene == 1 ? 2 : 3)));
  }

  // Custom-dare mode and a power-up card played.
  start(1);
  call("sıngle2", "hediye1");
  turn(6);
  EXPECT_EQ(header(), "Your own dare  ·  P1");
  call("sıngle2", "butıs");
  script<TwoPlayerBoard>("sıngle2").points2 = 10;
  call("sıngle2", "skartalp2");
  call("sıngle2", "kullan4");
  EXPECT_EQ(header(), "Power-up  ·  P2");
}

TEST_F(TurnMarks, TheLegendFollowsTheBoardsLanguage) {
  for (int scene : {1, 2}) {
    start(scene);
    frames(1);
    EXPECT_EQ(text("legend-dare-name"), "Dare");
    call(board_script(scene), "dildegistir");  // English to Turkish
    frames(1);
    EXPECT_EQ(text("legend-dare-name"), "Ceza");
    EXPECT_EQ(text("legend-luck-name"), "Şans");
  }
}

TEST_F(TurnMarks, EachMomentOfATurnPlaysItsSound) {
  start(1);
  frames(1);
  clips().clear();
  roll(3);
  ASSERT_FALSE(clips().empty());
  EXPECT_EQ(clips().front(), cue_clip(Cue::Roll));
  EXPECT_EQ(count(cue_clip(Cue::Roll)), 1);
  walk();
  // One step for each square walked (the start square's first, motionless advance is silent),
  // then the card.
  EXPECT_EQ(count(cue_clip(Cue::Step)), 3);
  EXPECT_EQ(clips().back(), cue_clip(Cue::Card));
  call("sıngle2", "butıs");
  EXPECT_EQ(clips().back(), cue_clip(Cue::Done));
  roll(2);
  walk();
  call("sıngle2", "butısh");
  EXPECT_EQ(clips().back(), cue_clip(Cue::NotDone));

  script<TwoPlayerBoard>("sıngle2").points1 = 9;
  clips().clear();
  call("sıngle2", "skartalp1");  // too few points: nothing bought, nothing sounds
  EXPECT_TRUE(clips().empty());
  script<TwoPlayerBoard>("sıngle2").points1 = 10;
  call("sıngle2", "skartalp1");
  EXPECT_EQ(clips().back(), cue_clip(Cue::PowerUp));
  call("sıngle2", "kullan2");
  EXPECT_EQ(count(cue_clip(Cue::PowerUp)), 2);

  // The win sounds once, when the banner first shows, though the finish repeats every frame.
  BoardState& st = rt().shared<TwoPlayerState>();
  call("sıngle2", "butıs");
  place(st, 1, token(1).waypoint_count() - 3);
  clips().clear();
  roll(2);
  walk();
  frames(30);
  EXPECT_TRUE(shown("p1tx"));
  EXPECT_EQ(count(cue_clip(Cue::Win)), 1);
  EXPECT_GE(object("p1tx").look.celebrate_since, 0.0);

  // Muted, the cues go to the paused audio as every sound does.
  call("sıngle2", "mute");
  EXPECT_TRUE(game->recording_audio()->paused);
}

// With less motion asked for, the dice turns for a shorter while and the token hops lower;
// the faces, the walk and where it ends are the same.
TEST_F(TurnMarks, TheDiceTumblesAndTheTokenHopsWithoutChangingTheirPace) {
  struct Case {
    bool reduced;
    float amplitude, least_hop, most_hop;
  };
  for (const Case c : {Case{false, 1.0f, 0.9f, 1.0f}, Case{true, 0.25f, 0.2f, 0.25f}}) {
    SCOPED_TRACE(c.reduced ? "less motion" : "full motion");
    start(1);
    rt().set_reduced_motion(c.reduced);
    frames(1);
    SceneObject& dice = object("Dice");
    EXPECT_LT(dice.look.pose.since, 0.0);
    const double before = rt().time();
    roll(4);
    EXPECT_GE(dice.look.pose.since, before);
    EXPECT_EQ(dice.look.pose.amplitude, c.amplitude);
    // Between squares the token is up in its hop; on a square it is down.
    float highest = 0;
    for (int i = 0; i < 400 && token(1).move_allowed; ++i) {
      frames(1);
      highest = std::max(highest, object("Player1").look.pose.level);
    }
    EXPECT_GT(highest, c.least_hop);
    EXPECT_LE(highest, c.most_hop);
    EXPECT_EQ(object("Player1").look.pose.level, 0.0f);
    EXPECT_EQ(token(1).waypoint_index, 5);
  }
}

}  // namespace
}  // namespace dicedare
