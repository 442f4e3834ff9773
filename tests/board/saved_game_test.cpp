// A game in progress kept in the store: what ends it, the four-player board going on, and
// saved games that cannot be read back.

#include "board/saved_game.h"

#include "board/boards.h"
#include "board/dice.h"
#include "platform/stored_text.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class SavedGames : public testing::GameFixture {
 protected:
  // Starts at the menu, with the warnings the game gives kept in `warnings`.
  void start_menu() {
    GameOptions o = testing::in_memory_game(0, 42);
    game = std::make_unique<Game>(o, [this](const std::string& m) { warnings.push_back(m); });
    testing::require(game->start(), "the game did not start: " + game->error());
  }
  // Closes and opens the game again, and closes the intro.
  void reopen() {
    testing::require(game->restart(), "the game did not restart: " + game->error());
    tap("IntroStart");
  }
  void enter(int players) {
    tap(players == 2 ? "Choice2" : "Choice4");
    tap("PlayButton");
    tap("tutorıal-close");
  }
  Store& store() { return game->store(); }
  std::vector<std::string> warnings;
};

// The two-player board's game ends at a win: nothing is offered at the next start.
TEST_F(SavedGames, AWinEndsTheKeptGame) {
  start_menu();
  tap("IntroStart");
  enter(2);
  roll(2);
  walk();
  call("sıngle2", "butıs");
  EXPECT_TRUE(has_saved_game(store()));
  BoardState& st = rt().shared<TwoPlayerState>();
  place(st, 2, token(2).waypoint_count() - 2);
  roll(1);
  walk();
  frames(2);
  ASSERT_TRUE(shown("winpanel"));
  EXPECT_FALSE(has_saved_game(store()));
  reopen();
  EXPECT_FALSE(shown("GoOnPanel"));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The four-player board goes on with its pairs: whose turn, where each token stands, the
// points of each player and the card the second pair drew.
TEST_F(SavedGames, TheFourPlayerBoardGoesOnWithItsPairs) {
  start_menu();
  tap("IntroStart");
  enter(4);
  roll(3);
  walk();
  call("sıngle4gc", "butıs");
  roll(5);
  walk();
  ASSERT_TRUE(shown("cezaP"));
  const std::string card = text("cezaP");
  const std::int32_t lives = store().get("canst", 0);
  reopen();
  ASSERT_TRUE(shown("GoOnPanel"));
  tap("GoOnPanel-go");
  ASSERT_EQ(scene().number(), 2);
  EXPECT_EQ(store().get("canst", 0), lives);
  const std::int32_t squares[] = {3, 3, 5, 5};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(token(k).waypoint_index, squares[k - 1] + 1) << k;
  auto& board = script<FourPlayerBoard>("sıngle4gc");
  EXPECT_EQ(board.points1 + board.points2, 4);
  EXPECT_EQ(board.points3 + board.points4, 0);
  EXPECT_EQ(script<FourPlayerDice>("s4dıce").turn, 1);
  EXPECT_EQ(text("cezaP"), card);
  EXPECT_TRUE(shown("cbutton"));
  EXPECT_TRUE(shown("Player1MoveText"));
  EXPECT_FALSE(shown("Player3MoveText"));
  // The second pair's card is judged: its points, and the first pair rolls.
  call("sıngle4gc", "butıs");
  EXPECT_EQ(board.points3 + board.points4, 4);
  roll(1);
  walk();
  EXPECT_EQ(token(1).waypoint_index, 5);
  EXPECT_EQ(token(2).waypoint_index, 5);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// What cannot be a saved game of this version is left out with a message: no offer, or a new
// board where the board itself finds it does not fit; never a crash, and it is gone after.
TEST_F(SavedGames, ASavedGameThatCannotBeReadIsLeftOutWithAMessage) {
  // A sound saved game of the two-player board to spoil, as the store holds it.
  start_menu();
  tap("IntroStart");
  enter(2);
  roll(2);
  walk();
  StoreValues sound;
  for (const auto& [key, value] : store().values())
    if (key.rfind("savedGame", 0) == 0) sound[key] = value;
  ASSERT_FALSE(sound.empty());
  const std::string text_of = *stored_text(store(), saved_game_key, 1 << 16);

  struct Case {
    const char* what;
    std::string text;     // written with a matching check sum, unless empty
    bool spoil_check;     // the check sum does not match
    bool cut;             // the last part of the text is missing
    const char* message;  // a piece of the warning
    bool offered;         // the menu still offers it: only the board finds it does not fit
  };
  auto replaced_in = [](std::string t, const std::string& from, const std::string& to) {
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    return replaced_in(text_of, from, to);
  };
  const Case cases[] = {
      {"a check sum that does not match", "", true, false, "check sum", false},
      {"a text cut short", "", false, true, "cut short", false},
      {"no JSON", "{\"version\":1,", false, false, "not JSON", false},
      {"lists in lists", std::string(5000, '[') + std::string(5000, ']'), false, false,
       "nested deeper", false},
      {"another version", replaced("\"version\":1", "\"version\":2"), false, false,
       "another version", false},
      {"no board's scene", replaced("\"scene\":1", "\"scene\":3"), false, false, "scene", false},
      {"four tokens on the two-player board",
       replaced_in(replaced("\"tokens\":[", "\"tokens\":[[0,0],[0,0],"), "\"points\":[",
                   "\"points\":[0,0,"),
       false, false, "4 tokens", true},
      {"a token beyond the last square", replaced("\"tokens\":[[3,", "\"tokens\":[[9999,"), false,
       false, "beyond the last square", true},
      {"a dare too long for its field",
       replaced("\"dares\":[\"", "\"dares\":[\"" + std::string(61, 'x')), false, false,
       "longer than its field", true},
      {"a shown flag of no object here", replaced("\"cezaP\":", "\"nothing\":"), false, false,
       "cezaP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [key, value] : sound) store().set(key, value);
    if (!c.text.empty()) {
      // The check sum of the new text, as the game computes it: FNV-1a.
      std::uint32_t h = 2166136261u;
      for (unsigned char b : c.text) h = (h ^ b) * 16777619u;
      store_text(store(), saved_game_key, c.text);
      store().set(saved_game_check_key, static_cast<std::int32_t>(h));
    }
    if (c.spoil_check) store().set(saved_game_check_key, store().get(saved_game_check_key, 0) ^ 1);
    if (c.cut) store().set(saved_game_key, store().get(saved_game_key, 0) + 64);
    store().flush();
    warnings.clear();
    reopen();
    EXPECT_EQ(shown("GoOnPanel"), c.offered);
    if (c.offered) {
      tap("GoOnPanel-go");
      ASSERT_EQ(scene().number(), 1);
      // The board as a new game has it.
      EXPECT_EQ(token(1).waypoint_index, 0);
      EXPECT_EQ(token(2).waypoint_index, 0);
      EXPECT_TRUE(shown("tutorıal"));
      EXPECT_FALSE(shown("cezaP"));
      rt().request_load(0);
      frames(1);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.message), std::string::npos) << warnings[0];
    EXPECT_FALSE(has_saved_game(store()));
    // Nothing is offered again.
    warnings.clear();
    reopen();
    EXPECT_FALSE(shown("GoOnPanel"));
    EXPECT_TRUE(warnings.empty());
  }
}

}  // namespace
}  // namespace dicedare
