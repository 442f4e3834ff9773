// The language index: stepping, persistence across scenes and kills, and which labels follow.

#include "locale/language.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "locale/menu_language.h"
#include "platform/store.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

// Each pair holds an index and the index one step should give. From 11 upward the answer is 1, so
// 12 and 1000 come back into range at once. Below 11 it is one more, so -5 gives -4 and INT32_MIN
// climbs without overflow.
TEST(Language, SteppingWrapsAfterSpanishAndClimbsFromAnythingElse) {
  const std::pair<std::int32_t, std::int32_t> steps[] = {
      {0, 1},  {1, 2},   {10, 11},
      {11, 1}, {12, 1},  {1000, 1},
      {-1, 0}, {-5, -4}, {INT32_MIN, INT32_MIN + 1}};
  for (auto [from, to] : steps) EXPECT_EQ(next_language(from), to) << from;
}

class LanguageInScenes : public testing::GameFixture {};

// Follows one index through three scenes whose scripts have different names: 11 wraps to 1 on the
// first board, a second press makes 2, the menu starts with 2 and steps to 3, and the other board
// starts with 3.
TEST_F(LanguageInScenes, APressStoresAndFlushesAndTheNextSceneReadsIt) {
  start(1);
  auto& board = script<LanguageScript>("sıngle2");
  board.language_index = 11;
  call("sıngle2", "dildegistir");
  EXPECT_EQ(board.language_index, 1);
  EXPECT_EQ(game->store().get("dilst", 0), 1);
  // No frame has run since the press, so a flush put off to a later frame would not be counted
  // here.
  EXPECT_GE(game->store().commits(), 1u);
  call("sıngle2", "dildegistir");  // Turkish
  // The request is carried out by the frame that follows. From then on the script has to be looked
  // up again, as board belongs to the scene being left.
  rt().request_load(0);
  frames(1);
  EXPECT_EQ(script<LanguageScript>("dıldegıs").language_index, 2);
  call("dıldegıs", "dildegistir");  // French, chosen in the menu
  rt().request_load(2);
  frames(1);
  EXPECT_EQ(script<LanguageScript>("sıngle4gc").language_index, 3);
}

TEST_F(LanguageInScenes, LabelsOutsideTheScreensSetNeverChangeAndStrangeIndexesTouchNothing) {
  struct Case {
    int scene;
    const char* script;
    std::vector<int> fixed;  // indexes the screen never rewrites
  };
  const Case cases[] = {{0, "dıldegıs", {3, 4, 7, 8, 9, 10}},
                        {1, "sıngle2", {0, 4, 5, 6}},
                        {2, "sıngle4gc", {3, 4, 5, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    start(c.scene);
    auto& s = script<LanguageScript>(c.script);
    auto label = [&](int i) {
      return scene().get(s.labels[static_cast<std::size_t>(i)])->label->text;
    };
    std::vector<std::string> before;
    for (int i : c.fixed) before.push_back(label(i));
    for (int lang = 1; lang <= 11; ++lang) {
      s.language_index = lang;
      frames(1);
      for (std::size_t n = 0; n < c.fixed.size(); ++n) EXPECT_EQ(label(c.fixed[n]), before[n]);
    }
    // Spanish is on screen now; 0, 12 and negative indexes leave every label as it is, and the
    // icon falls back to entry 0 where the table has no entry.
    std::vector<std::string> all;
    for (std::size_t i = 0; i < s.labels.size(); ++i) all.push_back(label(static_cast<int>(i)));
    for (int odd : {0, 12, -3}) {
      s.language_index = odd;
      frames(1);
      for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(label(static_cast<int>(i)), all[i]);
      EXPECT_EQ(scene().get(s.language_button)->image, s.icons[0]);
    }
  }
}

TEST_F(LanguageInScenes, TheMenusTwoLanguageButtonsShowTheSameIcon) {
  start(0);
  auto& d = script<MenuLanguage>("dıldegıs");
  for (int i = 0; i < 12; ++i) {
    call("dıldegıs", "dildegistir");
    frames(1);
    EXPECT_EQ(scene().get(d.language_button)->image, scene().get(d.second_language_button)->image);
    EXPECT_EQ(scene().get(d.language_button)->image,
              d.icons[static_cast<std::size_t>(d.language_index)]);
  }
}

TEST_F(LanguageInScenes, TheGridChoosesAnyLanguageInOneTapAndStoresWhatSteppingWould) {
  // Play in each language, in the order of the language index.
  const char* play[] = {"Play",   "Oyna",   "Jouer", "Gioca", "Spielen", "開始",
                        "Sutāto", "Играть", "Παίξε", "Jogar", "Jugar"};
  start(0);
  tap("IntroStart");
  auto& menu = script<LanguageScript>("dıldegıs");
  // Each round first records what the button stores for n, then moves to another language and
  // picks n in the grid. The two stored values must agree.
  for (std::int32_t n = 1; n <= 11; ++n) {
    // What the language button stores on reaching n, from the language before it.
    menu.language_index = n == 1 ? 11 : n - 1;
    call("dıldegıs", "dildegistir");
    const std::int32_t stepped = game->store().get("dilst", 0);
    // The grid, from another language altogether.
    menu.language_index = n == 4 ? 9 : 4;
    // Field and store both move to 4, or to 9 when n is 4. Otherwise the value left by the button
    // press could pass for one written by the grid.
    game->store().set("dilst", menu.language_index);
    tap("LanguageGridButton");
    ASSERT_TRUE(shown("languagegrid"));
    frames(1);
    EXPECT_FALSE(shown("LanguageTick" + std::to_string(n))) << n;
    const std::uint64_t commits = game->store().commits();
    tap("LanguageChoice" + std::to_string(n));
    EXPECT_EQ(game->store().get("dilst", 0), stepped) << n;
    EXPECT_EQ(menu.language_index, n);
    EXPECT_GT(game->store().commits(), commits) << "flushed at once";
    EXPECT_FALSE(shown("languagegrid")) << n;
    frames(1);
    // The languages count from 1 and the array from 0, so language 6 is checked against play[5].
    EXPECT_EQ(text("PlayButton"), play[n - 1]) << n;
    // Open again: the chosen language carries the tick, and only it.
    tap("LanguageGridButton");
    frames(1);
    for (int k = 1; k <= 11; ++k)
      EXPECT_EQ(shown("LanguageTick" + std::to_string(k)), k == n) << n << " " << k;
    tap("languagegrid-close");
  }
  // The intro has its own way into the grid, and the grid lies over the intro.
  rt().request_load(0);
  frames(1);
  tap("IntroLanguageGridButton");
  tap("LanguageChoice6");
  EXPECT_EQ(game->store().get("dilst", 0), 6);
  // Choosing a language closes the grid and leaves the intro under it open.
  EXPECT_TRUE(shown("vıdeopanel"));
}

TEST_F(LanguageInScenes, ALongPressOnEveryLanguageButtonOpensTheGridOfItsScreen) {
  struct Case {
    int scene;
    const char* button;
    const char* script;
  };
  const Case cases[] = {
      {0, "IntroLanguageButton", "dıldegıs"},
      {0, "LanguageButton", "dıldegıs"},
      {1, "LanguageButton", "sıngle2"},
      {2, "LanguageButton", "sıngle4gc"},
  };
  for (const Case& c : cases) {
    start(c.scene);
    if (c.scene == 0 && std::string(c.button) == "LanguageButton") tap("IntroStart");
    if (c.scene != 0) tap("tutorıal-close");
    auto& screen = script<LanguageScript>(c.script);
    const std::int32_t before = screen.language_index;
    const SceneObject& b = object(c.button);
    settle();
    rt().pointer_down(b.position.x, b.position.y);
    frames(40);
    rt().pointer_up(b.position.x, b.position.y);
    frames(1);
    EXPECT_EQ(screen.language_index, before) << c.button << ": a long press is no step";
    ASSERT_TRUE(shown("languagegrid")) << c.scene << " " << c.button;
    tap("LanguageChoice9");
    EXPECT_EQ(screen.language_index, 9) << c.scene;
    EXPECT_EQ(game->store().get("dilst", 0), 9) << c.scene;
    EXPECT_FALSE(shown("languagegrid"));
  }
}

// A child process plays and presses, the parent kills it and then opens the same folder. What the
// parent reads can therefore come from disk alone, not from memory.
TEST(LanguageDurability, TheChoiceSurvivesAKillRightAfterThePress) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("dicedare-lang-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    GameOptions o = testing::in_memory_game(1, 0);
    o.data_dir = dir.string();
    Game g(o, [](const std::string&) {});
    if (!g.start()) ::_exit(3);
    auto* s = g.runtime().scene()->find_script("sıngle2");
    // The fixture's call() works on its own game, so the operation is looked up in the script's
    // class and run directly.
    g.runtime().scene()->class_of(s)->operations.at("dildegistir")(*s);
    char c = 'x';
    (void)!::write(ready[1], &c, 1);
    // The child keeps running frames until it is killed, so it never reaches an orderly shutdown
    // that could save the choice late.
    for (;;) g.runtime().frame(0.016f);
  }
  char c;
  // The read waits for the byte the child writes after its press, so the kill cannot come before
  // the press.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  std::string refused;
  auto store = open_store(
      dir.string(), [](const std::string& m) { ADD_FAILURE() << m; }, refused);
  ASSERT_NE(store, nullptr) << refused;
  EXPECT_EQ(store->get("dilst", 0), 2);  // the scene's default is English, one press: Turkish
  fs::remove_all(dir);
}

// What the platform shows by itself (the ad, the note that progress is not saved) speaks the
// language of the screen, from the run's start and after every choice, on any path.
TEST_F(LanguageInScenes, ThePlatformsOwnTextsFollowTheLanguage) {
  start(0);
  const auto note = [&] { return std::string(rt().system_texts().not_saved); };
  EXPECT_EQ(note(), "Progress is not being saved");  // nothing stored: the scenes' English
  call("dıldegıs", "dildegistir");
  EXPECT_EQ(note(), "İlerleme kaydedilmiyor");
  tap("IntroStart");
  tap("LanguageGridButton");
  tap("LanguageChoice3");
  EXPECT_EQ(note(), "La progression n'est pas enregistrée");
  EXPECT_EQ(rt().system_texts().advert_title, "Publicité");
  ASSERT_TRUE(game->restart()) << game->error();
  EXPECT_EQ(note(), "La progression n'est pas enregistrée");
  rt().request_load(3);  // the basic board follows no language: the run's stays
  frames(1);
  EXPECT_EQ(note(), "La progression n'est pas enregistrée");
  for (std::int32_t odd : {0, 12, -1})
    EXPECT_EQ(system_texts_of(odd).not_saved, "Progress is not being saved") << odd;
}

TEST(LanguageCodes, BrowserAndLocaleTagsFindTheirLanguage) {
  const std::pair<const char*, std::int32_t> tags[] = {
      {"fr", 3},    {"pt-BR", 10}, {"de_DE.UTF-8", 5}, {"zh-TW", 6}, {"el", 9},
      {"en-GB", 1}, {"ko", 0},     {"e", 0},           {"", 0},      {"english", 0}};
  for (auto [tag, language] : tags) EXPECT_EQ(language_of_code(tag), language) << tag;
  // Where no screen speaks yet: the stored choice, else the first tag the game has.
  const std::vector<std::string> browser = {"ko-KR", "it-IT", "fr"};
  EXPECT_EQ(preferred_language({{"dilst", 8}}, browser), 8);
  EXPECT_EQ(preferred_language({{"dilst", 12}, {"canst", 3}}, browser), 4);
  EXPECT_EQ(preferred_language({}, browser), 4);
  EXPECT_EQ(preferred_language({}, std::vector<std::string>{"ko", "C"}), 0);
}

// The desktop's locale is the one the C library would settle on: the first variable set.
TEST(LanguageCodes, TheMessageLocaleIsTheFirstOfLcAllLcMessagesAndLang) {
  using Env = std::map<std::string, std::string>;
  const std::pair<Env, std::vector<std::string>> cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, {"de_DE"}},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "C"}}, {"C"}},
      {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, {"ru_RU.UTF-8"}},
      {{}, {}},
  };
  for (const auto& [env, locale] : cases) {
    const auto lookup = [&env](const char* name) -> const char* {
      const auto found = env.find(name);
      return found == env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(message_locale(lookup), locale) << (locale.empty() ? "" : locale.front());
  }
}

// A first start with no language stored speaks the system's (or the browser's) when the game
// has it, and keeps it as if chosen; a stored choice always wins, and a system language the
// game lacks leaves the scenes' English.
TEST(LanguageFirstStart, TheSystemsLanguageIsTakenOnlyWhenNoneIsStored) {
  struct Case {
    std::vector<std::string> system;
    std::optional<std::int32_t> stored;
    std::int32_t stored_after;  // 0: nothing stored
    const char* play;           // the menu's Play button
  };
  const Case cases[] = {
      {{"de_DE.UTF-8"}, std::nullopt, 5, "Spielen"},
      {{"ko-KR", "pt-BR", "fr"}, std::nullopt, 10, "Jogar"},
      {{"de_DE.UTF-8"}, 3, 3, "Jouer"},
      {{"ko_KR.UTF-8"}, std::nullopt, 0, "Play"},
      {{"C.UTF-8"}, std::nullopt, 0, "Play"},
      {{}, std::nullopt, 0, "Play"},
  };
  for (const Case& c : cases) {
    const std::string what = c.system.empty() ? "no system language" : c.system.front();
    GameOptions o = testing::in_memory_game(0, 1);
    o.system_languages = c.system;
    Game game(o, [](const std::string& m) { ADD_FAILURE() << m; });
    if (c.stored) game.store().set(language_key, *c.stored);
    ASSERT_TRUE(game.start()) << game.error();
    game.runtime().frame(1.0f / 60);
    if (c.stored_after == 0)
      EXPECT_FALSE(game.store().has(language_key)) << what;
    else
      EXPECT_EQ(game.store().get(language_key, 0), c.stored_after) << what;
    const Scene& scene = *game.runtime().scene();
    const SceneObject& play = scene.objects()[scene.find_any("PlayButton").index];
    EXPECT_EQ(play.label->text, c.play) << what;
    // What the platform says, and the page's language, go with it.
    const Language* spoken = language_of(c.stored_after);
    EXPECT_EQ(game.runtime().system_texts().language, spoken ? spoken->code : "en") << what;
  }
}

// A second start on a held folder says so in the language the first game keeps.
TEST(LanguageSecondStart, TheRefusalSpeaksTheHeldGamesLanguage) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("dicedare-second-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  GameOptions o = testing::in_memory_game(0, 0);
  o.data_dir = dir.string();
  Game first(o, [](const std::string& m) { ADD_FAILURE() << m; });
  ASSERT_TRUE(first.start()) << first.error();
  first.store().set("dilst", 5);
  first.store().flush();
  Game second(o, [](const std::string&) {});
  EXPECT_FALSE(second.start());
  ASSERT_TRUE(second.folder_in_use());
  EXPECT_EQ(second.folder_in_use_message(),
            "Dice & Dare läuft schon mit seinen Daten in " + dir.string() +
                ". Schließe zuerst jenes Spiel oder starte dieses mit einem anderen --data-dir.");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dicedare
