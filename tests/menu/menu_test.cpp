// The main menu: choosing and entering a board, lives and their regeneration, the rewarded
// placements and the sound toggle.

#include "locale/language.h"
#include "menu/main_menu.h"
#include "platform/local_ads.h"
#include "presentation/fake_video.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Menu : public testing::GameFixture {
 protected:
  void SetUp() override { start(0, true); }
  // Looks the script up afresh on each call, so after a reload it gives the new scene's script. A
  // reference kept from before the reload would not.
  MainMenu& menu() { return script<MainMenu>("game2"); }
  // Leaves values in the store as an earlier run would have, and starts the game again.
  void stored(std::initializer_list<std::pair<const char*, int>> values) {
    // The values are flushed before the restart, because the new run has to find them in the
    // store.
    for (auto [k, v] : values) game->store().set(k, v);
    game->store().flush();
    ASSERT_TRUE(game->restart()) << game->error();
  }
  // Needs a game that runs with LocalAdService, since the tests finish, close and load ads by hand
  // through it.
  LocalAdService& ads() { return *dynamic_cast<LocalAdService*>(game->ads()); }
  // Loads every pending ad and lets the menu see it.
  void ads_ready() {
    ads().complete_loads_now();
    frames(1);
  }
};

// "te1" makes the choice that "gec" acts on. "gec3" still does nothing after it, because it
// belongs to the other choice. The test needs at least one life, or entry would be refused for
// that reason instead.
TEST_F(Menu, NothingEntersABoardUntilOneIsChosen) {
  ASSERT_GE(menu().lives, 1);
  call("game2", "gec");
  call("game2", "gec3");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  call("game2", "te1");
  call("game2", "gec3");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
  call("game2", "gec");
  frames(1);
  EXPECT_EQ(scene().number(), 1);
}

// "te1" shows one marker and "te3" the other, and each hides its rival, so two markers are never
// left on together here.
TEST_F(Menu, TheLastChoiceWins) {
  call("game2", "te1");
  call("game2", "te3");
  EXPECT_FALSE(shown("ıkı"));
  EXPECT_TRUE(shown("dort"));
  call("game2", "te1");
  EXPECT_TRUE(shown("ıkı"));
  EXPECT_FALSE(shown("dort"));
}

TEST_F(Menu, EntryTestAndSpendingInBothOrders) {
  struct Case {
    int lives;
    std::vector<const char*> ops;
    int scene;
    int stored;
  };
  // "gec" tests for a life and asks for the board, and "asasa" spends one. With 1 life, entering
  // first succeeds and leaves 0, while spending first leaves nothing for the test to find. With 0
  // lives the count stays at 0 and does not go negative.
  const Case cases[] = {
      {1, {"gec", "asasa"}, 1, 0},
      {1, {"asasa", "gec"}, 0, 0},
      {0, {"gec", "gec3", "asasa"}, 0, 0},
      {5, {"gec", "asasa"}, 1, 4},
  };
  for (const Case& c : cases) {
    start(0, true);
    menu().lives = c.lives;
    call("game2", "te1");
    for (const char* op : c.ops) call("game2", op);
    frames(1);
    EXPECT_EQ(scene().number(), c.scene);
    // The fallback of -1 matches no expected count, so a value that was never stored fails the
    // check.
    EXPECT_EQ(game->store().get("canst", -1), c.stored);
  }
}

// The entry must go by whether the marker can really be seen, parents included, and not by the
// marker's own flag.
TEST_F(Menu, AMarkerInsideAHiddenParentNeverOpensTheEntry) {
  SceneObject& marker = object("ıkı");
  ASSERT_NE(marker.parent, UINT32_MAX);
  scene().objects()[marker.parent].own_shown = false;
  // "te3" switches the marker off first, so the flag found on below was set by "te1" and is not
  // left over from the scene file.
  call("game2", "te3");
  call("game2", "te1");
  EXPECT_TRUE(marker.own_shown);
  EXPECT_FALSE(shown("ıkı"));
  call("game2", "gec");
  frames(1);
  EXPECT_EQ(scene().number(), 0);
}

TEST_F(Menu, PanelsOpenAndCloseIndependently) {
  call("game2", "sınglee");
  call("game2", "multııı");  // closes the single panel
  EXPECT_FALSE(shown("panelsıngle"));
  call("game2", "sınglee");  // closes the multi panel
  EXPECT_FALSE(scene().visible(menu().multi_panel.index));
  call("game2", "panne");  // closes both
  EXPECT_TRUE(shown("pannear"));
  EXPECT_FALSE(shown("panelsıngle"));
  call("game2", "sınglee");  // leaves "pannear" alone
  EXPECT_TRUE(shown("pannear"));
  // Opening twice and closing twice shows that these are not toggles: a second press leaves the
  // panel as it is.
  call("game2", "accan");
  call("game2", "accan");
  EXPECT_TRUE(shown("canpn"));
  call("game2", "kapacan");
  call("game2", "kapacan");
  EXPECT_FALSE(shown("canpn"));
  EXPECT_TRUE(scene().visible(menu().intro_video_panel.index));
  call("game2", "basla");
  EXPECT_FALSE(scene().visible(menu().intro_video_panel.index));
}

TEST_F(Menu, ALifeRegeneratesOnTheCountdownAndTheMenuReloadsOnce) {
  stored({{"verilenst", 300}, {"canst", 2}});
  // A frame of no length draws the label without moving the countdown.
  frames(1, 0.0f);
  EXPECT_EQ(text(scene().get(menu().timer_label)->name), "300");
  const std::uint64_t serial = scene().serial();
  // 299 seconds take the countdown from 300 to 1. The serial tells one load of a scene from the
  // next, so an equal serial means no reload yet.
  frames(299, 1.0f);
  EXPECT_EQ(scene().serial(), serial);
  EXPECT_EQ(text(scene().get(menu().timer_label)->name), "1");
  frames(1, 1.0f);  // the countdown reaches 0
  EXPECT_NE(scene().serial(), serial);
  EXPECT_EQ(game->store().get("canst", 0), 3);
  // The life went through the store: the old menu raised 2 to 3 and the reloaded menu started with
  // it.
  EXPECT_EQ(menu().lives, 3);
  frames(1, 0.0f);
  EXPECT_EQ(text(scene().get(menu().timer_label)->name), "300");
  EXPECT_EQ(text(scene().get(menu().lives_label)->name), "3");
}

TEST_F(Menu, TheCountdownShowsWholeSecondsRoundedAndNeverMinusZero) {
  // Halves round up, so 2.5 shows 3 and 0.5 shows 1. Anything below a half shows a plain 0, even
  // 1e-6, with no minus sign.
  const std::pair<float, const char*> cases[] = {{2.5f, "3"}, {2.4f, "2"},     {0.3f, "0"},
                                                 {0.5f, "1"}, {299.6f, "300"}, {1e-6f, "0"}};
  for (auto [left, label] : cases) {
    menu().seconds_left = left;
    frames(1, 0.0f);
    EXPECT_EQ(text(scene().get(menu().timer_label)->name), label) << left;
  }
}

TEST_F(Menu, ReturningFromABoardRestartsTheCountdownAndTheStoredPeriodWins) {
  stored({{"verilenst", 120}});
  frames(1, 0.0f);
  EXPECT_EQ(menu().seconds_per_life, 120);  // stored, though the scene gives another value
  // Uses up 100 of the 120 seconds, so a countdown carried over from before the board would show
  // about 20 on return and not the full 120.
  frames(100, 1.0f);
  call("game2", "te1");
  call("game2", "gec");
  frames(1);
  rt().request_load(0);
  frames(1, 0.0f);
  EXPECT_FLOAT_EQ(menu().seconds_left, 120.0f);
}

TEST_F(Menu, AStoredPeriodOutsideOneSecondToADayGivesWayToTheScenesPeriod) {
  // Each pair holds the stored period and the one the menu should use. Both ends, 1 and 86400, are
  // accepted; 0, negatives and 86401 fall back to the scene's 300.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 300},     {-5, 300}, {INT32_MIN, 300},
                                                         {86401, 300}, {1, 1},    {86400, 86400}};
  for (auto [stored_period, period] : cases) {
    std::vector<std::string> warnings;
    // The game is built by hand so that its messages can be collected and the store filled before
    // start() reads it.
    game = std::make_unique<Game>(testing::in_memory_game(0, 1),
                                  [&](const std::string& m) { warnings.push_back(m); });
    game->store().set("verilenst", stored_period);
    game->store().flush();
    ASSERT_TRUE(game->start()) << game->error();
    const std::uint64_t serial = scene().serial();
    frames(3);
    EXPECT_EQ(menu().seconds_per_life, period) << stored_period;
    // A period that is replaced gives exactly one warning, and one that is kept gives none.
    EXPECT_EQ(warnings.size(), period == stored_period ? 0u : 1u) << stored_period;
    if (!warnings.empty()) {
      EXPECT_NE(warnings[0].find("verilenst"), std::string::npos);
    }
    // Three frames are enough to show a countdown that begins at or below 0, which would add a
    // life and reload the scene at once.
    EXPECT_EQ(scene().serial(), serial) << "no life in the first frames of " << stored_period;
    EXPECT_EQ(game->store().get("verilenst", 0), period);  // the store is mended too
  }
}

TEST_F(Menu, UnchangedCountersCostNoStoreCommitsPerFrame) {
  // The first frames let any writes from starting up settle, so the count taken next is a steady
  // one.
  frames(2);
  const auto commits = game->store().commits();
  frames(600);
  EXPECT_EQ(game->store().commits(), commits);
  call("game2", "gprekal");
  frames(1);
  // One changed counter costs one commit, made by the frame after the press.
  EXPECT_EQ(game->store().commits(), commits + 1);
  EXPECT_EQ(game->store().get("gpst", -1), menu().bonus);
}

// A reward is worth one life whatever amount the service names: 3 becomes 4 and not 13. The button
// then stays off until another ad has loaded, even after the overlay is closed.
TEST_F(Menu, ARewardAddsCountNotTheReportedAmount) {
  menu().lives = 3;
  ads_ready();
  ASSERT_TRUE(scene().get(menu().lives_ad_button)->button->interactable);
  call("game2", "ShowAds");
  ads().watch_to_end();  // the service reports an amount of 10
  frames(1);
  EXPECT_EQ(menu().lives, 4);
  EXPECT_EQ(game->store().get("canst", 0), 4);
  EXPECT_EQ(text(scene().get(menu().lives_label)->name), "4");
  EXPECT_FALSE(scene().get(menu().lives_ad_button)->button->interactable);
  ads().close_overlay();
  frames(1);
  EXPECT_FALSE(scene().get(menu().lives_ad_button)->button->interactable);  // until the next load
  ads_ready();
  EXPECT_TRUE(scene().get(menu().lives_ad_button)->button->interactable);
}

TEST_F(Menu, ClosingEarlyGrantsNothingAndRequestsTheNextAd) {
  const int lives = menu().lives;
  ads_ready();
  call("game2", "ShowAds");
  frames(10);
  ads().close_early();
  frames(1);
  EXPECT_EQ(menu().lives, lives);
  // The pending load shows that the next ad was requested although no reward was paid.
  EXPECT_EQ(ads().pending_loads(), 1u);
}

TEST_F(Menu, TheSecondPlacementRaisesTheSecondCounterOnly) {
  const int lives = menu().lives;
  const int gp = menu().bonus;
  ads_ready();
  call("game2", "ShowAds2");
  ads().watch_to_end();
  frames(1);
  EXPECT_EQ(menu().bonus, gp + 1);
  EXPECT_EQ(menu().lives, lives);
  EXPECT_EQ(game->store().get("gpst", 0), gp + 1);
}

// This script counts under the key "can", apart from the menu's "canst", which must not even be
// created.
TEST_F(Menu, TheStandAloneRewardedPlacementKeepsItsOwnCounter) {
  auto& rm = script<RewardedPlacement>("rewardedmanager");
  ads_ready();
  call("rewardedmanager", "ShowAds");
  ads().watch_to_end();
  frames(1);
  EXPECT_EQ(game->store().get("can", 0), 1);
  EXPECT_EQ(scene().get(rm.counter_label)->label->text, "1");
  EXPECT_FALSE(game->store().has("canst"));
}

TEST_F(Menu, ARewardAfterARegenerationChangesTheNewMenuOnce) {
  // A period of 2 seconds lets the menu reload while the ad is still on show.
  stored({{"verilenst", 2}, {"canst", 1}});
  frames(1, 0.0f);
  ads_ready();
  call("game2", "ShowAds");  // the old menu's ad is on show when the menu reloads
  // Two of the three seconds end the countdown and the third falls within the next one, so one
  // life is added and 1 becomes 2.
  frames(3, 1.0f);
  ASSERT_EQ(menu().lives, 2);
  ads().watch_to_end();
  // Frames of no length from here on keep regeneration out of the sums, so each further life comes
  // from an ad.
  frames(1, 0.0f);
  EXPECT_EQ(menu().lives, 3);  // paid into the new menu, by its handlers alone
  EXPECT_EQ(game->store().get("canst", 0), 3);
  // Extra frames would bring out a reward that was paid a second time.
  frames(5, 0.0f);
  EXPECT_EQ(menu().lives, 3);
  ads().close_overlay();
  frames(1, 0.0f);  // the new menu asks for the next ad
  ads_ready();
  call("game2", "ShowAds");
  ads().watch_to_end();
  frames(1, 0.0f);
  EXPECT_EQ(menu().lives, 4);
  EXPECT_EQ(game->store().get("canst", 0), 4);
}

// The state belongs to the runtime and not to a scene: muting in the menu still holds on the
// board, and the board's own button can lift it.
TEST_F(Menu, MuteTwiceRestoresTheSoundAndTheFlagCarriesToABoard) {
  call("game2", "mute");
  call("game2", "mute");
  EXPECT_FALSE(rt().sound_paused());
  call("game2", "mute");
  call("game2", "te1");
  call("game2", "gec");
  frames(1);
  ASSERT_EQ(scene().number(), 1);
  EXPECT_TRUE(rt().sound_paused());
  EXPECT_TRUE(game->recording_audio()->paused);
  call("sıngle2", "mute");
  EXPECT_FALSE(rt().sound_paused());
  // A restart of the game always begins with the sound on.
  call("sıngle2", "mute");
  ASSERT_TRUE(game->restart());
  EXPECT_FALSE(rt().sound_paused());
}

// On every scene with a sound button: the button shows whether the sound is on, and a click
// made while muted is dropped, so unmuting plays nothing held back (the unmuting tap itself
// clicks).
TEST_F(Menu, TheSoundButtonShowsOnAndOffAndClicksWhileMutedAreDropped) {
  struct Case {
    int scene;
    const char* sound_button;
    const char* other_button;
  };
  for (const Case& c :
       {Case{0, "MuteButton", "LanguageButton"}, Case{1, "SoundButton", "LanguageButton"},
        Case{2, "SoundButton", "LanguageButton"}}) {
    SCOPED_TRACE(c.scene);
    start(c.scene);
    if (c.scene == 0) tap("IntroStart");
    if (c.scene != 0) tap("tutorıal-close");
    RecordingAudio& audio = *game->recording_audio();
    frames(1);
    EXPECT_EQ(text(c.sound_button), "🔊");
    // Counted before the muting tap. The final check allows one more click in all, so the muting
    // tap must add none either.
    const auto clicks = audio.one_shots;
    tap(c.sound_button);
    EXPECT_TRUE(rt().sound_paused());
    // The symbol on the button follows the sound state in the next frame, not in the tap itself.
    frames(1);
    EXPECT_EQ(text(c.sound_button), "🔇");
    tap(c.other_button);
    EXPECT_EQ(audio.one_shots, clicks) << "a click while muted";
    tap(c.sound_button);
    frames(1);
    EXPECT_EQ(text(c.sound_button), "🔊");
    EXPECT_EQ(audio.one_shots, clicks + 1) << "only the unmuting tap clicks";
  }
}

// Starting past the intro closes its screen for good: the clip and its picture are let go
// whether it was still playing or over, and the menu goes on without them.
class MenuIntro : public testing::GameFixture {
 protected:
  // Builds the game with the fake video in place, which lets the tests see when a clip is opened
  // and closed. Any message from the game fails the test.
  void start_with_video() {
    game = std::make_unique<Game>(
        testing::in_memory_game(0, 42), [](const std::string& m) { ADD_FAILURE() << m; }, nullptr,
        &video);
    ASSERT_TRUE(game->start()) << game->error();
  }
  testing::FakeVideo video{0};
};

TEST_F(MenuIntro, StartingPastTheIntroLetsItsClipGo) {
  // The first round leaves the intro after a single frame, the second after 240.
  for (int frames_before : {1, 240}) {
    SCOPED_TRACE(frames_before);
    // Both rounds share one fake, so the old records are cleared and the one record expected below
    // belongs to this round.
    video.logs.clear();
    start_with_video();
    frames(frames_before);
    ASSERT_EQ(video.logs.size(), 1u);
    const auto clip = video.logs[0];
    EXPECT_EQ(object("IntroScreen").raw_image->texture, clip->texture);
    EXPECT_FALSE(clip->closed);

    call("game2", "basla");
    EXPECT_TRUE(clip->closed);
    // 0 means no texture: the screen must not keep the picture of a clip that has been closed.
    EXPECT_EQ(object("IntroScreen").raw_image->texture, 0u);
    // Many more frames must neither open a second clip nor put a picture back.
    frames(120);
    EXPECT_FALSE(shown("vıdeopanel"));
    EXPECT_EQ(video.logs.size(), 1u);
    EXPECT_EQ(object("IntroScreen").raw_image->texture, 0u);
  }
}

}  // namespace
}  // namespace dicedare

namespace dicedare {
namespace {

// A press aimed at what the screen showed before a tap changed it reaches nothing: the second
// click of a double click that left a board does not land on the menu's language button, and
// one right after a panel opened does not press the panel's button.
TEST_F(Menu, APressRightAfterATapChangedTheScreenReachesNothing) {
  start(1);
  tap("tutorıal-close");
  tap("MenuButton");
  const SceneObject& go = object("LeavePanel-go");
  rt().tap_at(go.position.x, go.position.y);  // at once: the panel has only just opened
  frames(1);
  EXPECT_EQ(scene().number(), 1);
  EXPECT_TRUE(shown("LeavePanel"));
  tap("LeavePanel-go");  // after a look at it
  ASSERT_EQ(scene().number(), 0);
  auto& language = script<LanguageScript>("dıldegıs");
  const std::int32_t before = language.language_index;
  const SceneObject& flag = object("IntroLanguageButton");
  rt().tap_at(flag.position.x, flag.position.y);
  frames(1);
  EXPECT_EQ(language.language_index, before) << "the double click's second press";
  settle();
  rt().tap_at(flag.position.x, flag.position.y);
  frames(1);
  EXPECT_NE(language.language_index, before) << "a press once the menu has been seen";
}

}  // namespace
}  // namespace dicedare

namespace dicedare {
namespace {

// A regained life reloads the menu, intro included, and what the players were doing is back
// after it: the chosen board, the lives panel, the names panel with what was typed (and the
// typing in the same field), the language grid.
TEST_F(Menu, AReloadAtARegainedLifeKeepsWhatThePlayersWereDoing) {
  start(0);
  auto reload = [&] {
    const std::int32_t lives = script<MainMenu>("game2").lives;
    script<MainMenu>("game2").seconds_left = 0.001f;
    const std::uint64_t serial = scene().serial();
    frames(2);
    ASSERT_NE(scene().serial(), serial) << "the menu reloaded";
    EXPECT_EQ(script<MainMenu>("game2").lives, lives + 1);
    EXPECT_TRUE(shown("vıdeopanel")) << "the intro comes with the reload";
    tap("IntroStart");
  };
  call("game2", "basla");
  call("game2", "te3");
  call("game2", "accan");
  reload();
  EXPECT_TRUE(shown("dort"));
  EXPECT_FALSE(shown("ıkı"));
  EXPECT_TRUE(shown("canpn"));
  call("game2", "kapacan");

  call("NameEntry", "open");
  rt().set_focus(scene().find_any("Name2"));
  rt().text_input("Zo ");
  object("Name3").input->text = "Kai";
  frames(1);
  reload();
  EXPECT_TRUE(shown("NamesPanel"));
  EXPECT_TRUE(shown("dort"));
  EXPECT_EQ(object("Name2").input->text, "Zo ") << "the space typed last stays";
  EXPECT_EQ(object("Name3").input->text, "Kai");
  EXPECT_EQ(rt().focused(), scene().find_any("Name2"));
  rt().text_input("e");
  EXPECT_EQ(object("Name2").input->text, "Zo e");
  call("NameEntry", "close");

  call("LanguageGrid", "open");
  reload();
  EXPECT_TRUE(shown("languagegrid"));
  EXPECT_FALSE(shown("NamesPanel"));
  EXPECT_FALSE(shown("canpn"));

  // A reload for any other reason starts the menu afresh.
  call("LanguageGrid", "close");
  ASSERT_TRUE(rt().load(0));
  frames(1);
  EXPECT_FALSE(shown("dort"));
}

}  // namespace
}  // namespace dicedare
