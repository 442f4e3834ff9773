// The players' names: typed in the menu, kept in the store, shown on the boards.

#include "board/player_names.h"
#include "platform/runtime.h"
#include "platform/store.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Names : public testing::GameFixture {
 protected:
  void SetUp() override { start(0); }
  void type(int k, const std::string& name) {
    InputField& f = *object("Name" + std::to_string(k)).input;
    f.text = name;
    f.caret = name.size();
  }
};

TEST_F(Names, NamesTypedInTheMenuAreStoredAndShownOnTheBoards) {
  EXPECT_FALSE(shown("NamesPanel"));
  call("NameEntry", "open");
  EXPECT_TRUE(shown("NamesPanel"));
  EXPECT_EQ(text("NamesButton"), "✎ P1 · P2 · P3 · P4");
  type(1, "Ayşe");
  type(3, "  美咲 ");
  frames(1);
  EXPECT_EQ(stored_player_name(game->store(), 1), "Ayşe");
  // Each typed name is isolated, so a name of either direction keeps its place in the list.
  EXPECT_EQ(text("NamesButton"), "✎ \u2068Ayşe\u2069 · P2 · \u2068美咲\u2069 · P4");
  // Closing the panel makes what was typed durable at once.
  type(2, "Bo");
  const std::uint64_t commits = game->store().commits();
  call("NameEntry", "close");
  EXPECT_EQ(game->store().commits(), commits + 1);
  EXPECT_FALSE(shown("NamesPanel"));

  // A new run reads them back into the fields, and the boards put them on the panels.
  ASSERT_TRUE(game->restart()) << game->error();
  EXPECT_EQ(object("Name1").input->text, "Ayşe");
  EXPECT_EQ(object("Name2").input->text, "Bo");
  EXPECT_EQ(object("Name4").input->text, "");
  ASSERT_TRUE(rt().load(2));
  frames(1);
  EXPECT_EQ(text("P1Name"), "Ayşe");
  EXPECT_EQ(text("P2Name"), "Bo");
  EXPECT_EQ(text("P4Name"), "P4");
  EXPECT_EQ(text("P3Name"), "美咲");
  // Every text that names a player uses the typed name, or the language's "Player N".
  const std::string ayse = "\u2068Ayşe\u2069", bo = "\u2068Bo\u2069", misaki = "\u2068美咲\u2069";
  EXPECT_EQ(text("Player1MoveText"), ayse + ", your turn!");
  EXPECT_EQ(text("Player4MoveText"), "Player 4, your turn!");
  EXPECT_EQ(text("winpanel-title1"), ayse + " and " + bo + " win!");
  EXPECT_EQ(text("winpanel-title2"), misaki + " and Player 4 win!");
  EXPECT_EQ(text("BuyP1"), ayse + "  \u221210 \u2605");
  EXPECT_EQ(text("BuyP4"), "P4  \u221210 \u2605");
  game->store().set("dilst", 7);
  ASSERT_TRUE(rt().load(2));
  frames(1);
  EXPECT_EQ(text("Player3MoveText"), misaki + " no ban!");
  EXPECT_EQ(text("winpanel-title2"), misaki + " to Pureiyā 4 no kachi!");
  ASSERT_TRUE(rt().load(1));
  frames(1);
  EXPECT_EQ(text("Player1MoveText"), "\u2068Ayşe\u2069, saikoro o furō!");
  EXPECT_EQ(text("p2tx"), bo + " no kachi!");
  EXPECT_EQ(text("winpanel-title1"), ayse + " no kachi!");

  ASSERT_TRUE(rt().load(0));
  frames(1);
  // The fields refuse a name that does not fit whole, with the cue, whether it is typed or
  // pasted, rather than keep the start of a word.
  call("NameEntry", "open");
  for (std::string_view paste : {"Maximilianusxy", " Maria-Theresia"}) {
    InputField& field = *object("Name1").input;
    EXPECT_FALSE(Runtime::type_into(field, paste, 4.0)) << paste;
    EXPECT_EQ(field.text, "Ayşe");
    EXPECT_EQ(field.refused_at, 4.0);
  }
  // Clearing a name brings the default back.
  type(1, "");
  call("NameEntry", "close");
  EXPECT_EQ(player_name(game->store(), 1), "P1");
}

TEST_F(Names, AStoredNameRoundTripsInAnyScriptAndOnlyCleanNamesAreRead) {
  Store& store = game->store();
  struct Case {
    std::string typed, kept;
  };
  for (const Case& c :
       {Case{"Zoë", "Zoë"}, Case{"Юрий", "Юрий"}, Case{"🎲🎉", "🎲🎉"}, Case{"Δημήτρης", "Δημήτρης"},
        Case{"   ", ""}, Case{"a\tb", "ab"}, Case{"x\xff y", "x y"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(store_player_name(store, 2, c.typed));
    EXPECT_EQ(stored_player_name(store, 2), c.kept);
    EXPECT_EQ(player_name(store, 2), c.kept.empty() ? "P2" : c.kept);
  }
  // A name over the limit is refused whole, never cut; the name before it stays.
  EXPECT_TRUE(store_player_name(store, 2, "  abcdefghijkl  "));
  EXPECT_FALSE(store_player_name(store, 2, "abcdefghijklm"));
  EXPECT_EQ(stored_player_name(store, 2), "abcdefghijkl");
  // A store edited by hand: too long, a piece missing, bytes that are not text.
  store_player_name(store, 4, "Ana");
  store.set("playerName4", 99);
  EXPECT_EQ(player_name(store, 4), "P4");
  store.set("playerName4", 6);
  EXPECT_EQ(player_name(store, 4), "P4");
  store.set("playerName4", 2);
  store.set("playerName4.0", static_cast<std::int32_t>(0x0000ffc3));
  EXPECT_EQ(player_name(store, 4), "P4");
}

}  // namespace
}  // namespace dicedare
