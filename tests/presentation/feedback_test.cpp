// Feedback for taps on the real scenes: controls that would refuse look disabled and say why in
// the screen's language, and the whole game plays from the keyboard.

#include "board/boards.h"
#include "board/roll_rig.h"
#include "locale/menu_language.h"
#include "menu/main_menu.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Feedback : public testing::GameFixture {
 protected:
  bool dimmed(const std::string& name) { return object(name).button->dimmed; }
  // Presses keys until the focus ring is on `name` (bounded by the number of controls).
  void focus(const std::string& name) {
    const ObjectRef want = scene().find_visible(name);
    ASSERT_FALSE(want.empty()) << name;
    for (std::size_t i = 0; i <= rt().focusable().size() && rt().key_focus() != want; ++i)
      rt().key(Key::Tab);
    ASSERT_EQ(rt().key_focus(), want) << name << " never takes the focus";
  }
};

TEST_F(Feedback, PlayLooksDisabledAndSaysWhyUntilABoardIsChosenWithALifeLeft) {
  start(0);
  tap("IntroStart");
  EXPECT_TRUE(dimmed("PlayButton"));
  EXPECT_FALSE(shown("TapHint"));
  tap("PlayButton");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  ASSERT_TRUE(shown("TapHint"));
  EXPECT_EQ(text("TapHint"), "Choose a board first");
  frames(3 * 60);  // it goes by itself
  EXPECT_FALSE(shown("TapHint"));
  // Its reason gone, a hint goes at once: no "Choose a board first" beside a lit Play.
  tap("PlayButton");
  frames(1);
  ASSERT_TRUE(shown("TapHint"));

  tap("Choice2");
  frames(1);
  EXPECT_FALSE(shown("TapHint"));
  EXPECT_FALSE(dimmed("PlayButton"));
  // No life left, in French.
  script<MainMenu>("game2").lives = 0;
  script<MenuLanguage>("dıldegıs").language_index = 3;
  frames(1);
  EXPECT_TRUE(dimmed("PlayButton"));
  tap("PlayButton");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  EXPECT_EQ(text("TapHint"), "Plus de vies\u202f: attends la prochaine ou regarde une pub");

  // With a life back Play works, and says nothing.
  script<MainMenu>("game2").lives = 1;
  frames(3 * 60);
  EXPECT_FALSE(dimmed("PlayButton"));
  tap("PlayButton");
  EXPECT_EQ(scene().number(), 1);
}

TEST_F(Feedback, ABuyButtonLooksDisabledWhileItsPlayerHasFewerThanTenPoints) {
  struct Case {
    int scene;
    const char* board;
    std::vector<std::string> buy;
    std::int32_t& (*points)(Script&, int k);  // player k's points, 1-based
  };
  const Case cases[] = {
      {1,
       "sıngle2",
       {"BuyP1", "BuyP2"},
       [](Script& s, int k) -> std::int32_t& {
         auto& b = static_cast<TwoPlayerBoard&>(s);
         return k == 1 ? b.points1 : b.points2;
       }},
      {2,
       "sıngle4gc",
       {"BuyP1", "BuyP2", "BuyP3", "BuyP4"},
       [](Script& s, int k) -> std::int32_t& {
         auto& b = static_cast<FourPlayerBoard&>(s);
         std::int32_t* p[] = {&b.points1, &b.points2, &b.points3, &b.points4};
         return *p[k - 1];
       }},
  };
  for (const Case& c : cases) {
    start(c.scene);
    tap("tutorıal-close");
    call(c.board, "puanac");
    frames(1);
    for (const std::string& b : c.buy) EXPECT_TRUE(dimmed(b)) << c.board << " " << b;
    tap("BuyP1");
    frames(1);
    EXPECT_TRUE(shown("TapHint")) << c.board;
    EXPECT_EQ(text("TapHint"), "Needs 10 ★: every completed dare earns 2") << c.board;
    EXPECT_FALSE(shown("s1")) << c.board;  // nothing bought
    // The hint lies above the button it is about, over the points panel.
    EXPECT_LT(object("TapHint").position.y, object("BuyP1").position.y) << c.board;
    c.points(*scene().find_script(c.board), 2) = 10;
    frames(1);
    EXPECT_TRUE(dimmed("BuyP1")) << c.board;
    EXPECT_FALSE(dimmed("BuyP2")) << c.board;
    tap("BuyP2");
    EXPECT_TRUE(shown("s3")) << c.board;
    frames(1);
    EXPECT_TRUE(dimmed("BuyP2")) << c.board;  // the points went on the cards
  }
}

TEST_F(Feedback, PlayAgainLooksDisabledOnlyWithNoLifeLeftAndChargesNoneNeverCounted) {
  for (std::int32_t lives : {0, 1}) {
    start(1);
    game->store().set("canst", lives);
    tap("tutorıal-close");
    BoardState& st = rt().shared<TwoPlayerState>();
    place(st, 1, token(1).waypoint_count() - 4);
    roll(3);
    walk();
    ASSERT_TRUE(shown("winpanel")) << lives;
    EXPECT_EQ(dimmed("PlayAgainButton"), lives == 0) << lives;
  }
  // A board opened straight from the command line on a fresh store: no life has been counted
  // yet, so none is missing. Play again starts the new game and charges nothing.
  start(1);
  ASSERT_FALSE(game->store().has("canst"));
  tap("tutorıal-close");
  place(rt().shared<TwoPlayerState>(), 1, token(1).waypoint_count() - 4);
  roll(3);
  walk();
  ASSERT_TRUE(shown("winpanel"));
  EXPECT_FALSE(dimmed("PlayAgainButton"));
  frames(60);  // Play again waits until the panel has been seen
  tap("PlayAgainButton");
  frames(1);
  EXPECT_FALSE(shown("winpanel"));
  EXPECT_FALSE(game->store().has("canst"));
  // Refused once (the last life went elsewhere meanwhile), it looks so from then on.
  start(1);
  tap("tutorıal-close");
  place(rt().shared<TwoPlayerState>(), 1, token(1).waypoint_count() - 4);
  roll(3);
  walk();
  game->store().set("canst", 0);
  frames(60);
  tap("PlayAgainButton");
  EXPECT_TRUE(shown("winpanel-nolives"));
  EXPECT_TRUE(dimmed("PlayAgainButton"));
}

TEST_F(Feedback, TheGamePlaysFromTheKeyboard) {
  start(0);
  EXPECT_TRUE(rt().key(Key::Escape));  // the intro's start button
  frames(1);
  EXPECT_FALSE(shown("vıdeopanel"));
  // A panel: Escape closes it; under it, the menu's controls are out of reach.
  tap("HowToPlayButton");
  ASSERT_TRUE(shown("pannear"));
  for (ObjectRef r : rt().focusable())
    EXPECT_NE(scene().objects()[r.index].name, "PlayButton") << "reachable under a panel";
  rt().key(Key::Escape);
  frames(1);
  EXPECT_FALSE(shown("pannear"));

  focus("Choice2");
  rt().key(Key::Enter);
  frames(1);
  EXPECT_TRUE(shown("ıkı"));
  rt().key(Key::Down);  // from the card down to Play
  EXPECT_EQ(rt().key_focus(), scene().find_visible("PlayButton"));
  rt().key(Key::Space);
  frames(1);
  ASSERT_EQ(scene().number(), 1);

  EXPECT_TRUE(rt().key(Key::Escape));  // the tutorial's "Let's play"
  frames(1);
  EXPECT_FALSE(shown("tutorıal"));
  // Space with nothing in the ring rolls the dice.
  roll_rig(rt()).push(3);
  EXPECT_TRUE(rt().key(Key::Space));
  for (int i = 0; i < 200 && scene().routines().active() == 0; ++i) frames(1);
  for (int i = 0; i < 200 && scene().routines().active() > 0; ++i) frames(1);
  walk();
  ASSERT_TRUE(shown("cezaP"));
  // The new card brings the ring to Done.
  EXPECT_EQ(rt().key_focus(), scene().find_visible("cbutton"));
  rt().key(Key::Enter);
  frames(1);
  EXPECT_FALSE(shown("cezaP"));
  EXPECT_EQ(script<TwoPlayerBoard>("sıngle2").points1, 2);

  // The points panel opened from the keyboard and closed with Escape: Space rolls again, it
  // does not open the panel a second time.
  focus("PointsButton");
  rt().key(Key::Enter);
  frames(1);
  ASSERT_TRUE(shown("puanpanel"));
  rt().key(Key::Escape);
  frames(1);
  ASSERT_FALSE(shown("puanpanel"));
  roll_rig(rt()).push(2);
  EXPECT_TRUE(rt().key(Key::Space));
  frames(1);
  EXPECT_FALSE(shown("puanpanel"));
  EXPECT_GT(scene().routines().active(), 0u) << "Space rolls the dice";
}

}  // namespace
}  // namespace dicedare
