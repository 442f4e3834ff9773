// Card draws and the landing dispatch on both boards: which operation a square calls in each
// mode and language, what a draw records, and the fixed-text cards.

#include <set>

#include "board/boards.h"
#include "cards/card_kinds.h"
#include "platform/services.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

TEST(DrawRow, EveryRowIsReachableAndNothingPastTheEnd) {
  // The sizes are ones the decks really have, from the two-row Turkish luck deck to the 87 Turkish
  // dares.
  for (int n : {2, 3, 22, 44, 87}) {
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    // 20000 seeds give each of 87 rows about 230 hits if the draw is even, so a count of zero
    // means a row that can't be reached rather than bad luck.
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
      const int r = draw_row(seed, n);
      // These have to be ASSERTs: they leave the test before r is used as an index into seen.
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      ++seen[static_cast<std::size_t>(r)];
    }
    for (int i = 0; i < n; ++i) EXPECT_GT(seen[static_cast<std::size_t>(i)], 0) << n << " " << i;
  }
  EXPECT_EQ(draw_row(1234, 44), draw_row(1234, 44));  // same millisecond, same row
}

class Dispatch : public testing::GameFixture {
 protected:
  // Board 1 is the two-player board and any other number the four-player one. Both arms are cast
  // to BoardState because ?: needs one common type.
  BoardState& st(int board) {
    return board == 1 ? static_cast<BoardState&>(rt().shared<TwoPlayerState>())
                      : static_cast<BoardState&>(rt().shared<FourPlayerState>());
  }
  const char* board_script(int board) { return board == 1 ? "sıngle2" : "sıngle4gc"; }
};

// Custom mode changes the operation on squares 6 and 1 but not on 7, while 2 and 22 give
// randomMethdevam whatever the language. Squares 0, 29 and -3, and languages 0 and 12, draw
// nothing.
TEST_F(Dispatch, SquareModeAndLanguagePickTheOperation) {
  struct Case {
    int square;
    bool custom;
    int language;
    const char* op;  // empty: nothing drawn
  };
  const Case cases[] = {
      {7, false, 2, "randomMethS"},
      {7, true, 2, "randomMethS"},
      {6, false, 1, "randomMethReng"},
      {6, true, 1, "kendısecıyoreng"},
      {1, false, 3, "randomMethfr"},
      {1, true, 3, "kendısecıyorfr"},
      {9, true, 4, "randomMethYıt"},
      {28, false, 6, "randomMethcın"},
      {27, true, 11, "kendısecıyorısp"},
      {19, false, 9, "randomMethSyun"},
      {2, false, 1, "randomMethdevam"},
      {2, true, 8, "randomMethdevam"},
      {22, false, 7, "randomMethdevam"},
      {0, false, 1, ""},
      {29, false, 1, ""},
      {-3, false, 1, ""},
      {6, false, 0, ""},
      {6, false, 12, ""},
      {24, false, 5, "randomMethRalm"},
      {13, true, 10, "kendısecıyorpor"},
  };
  for (int board : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(board) + " square " + std::to_string(c.square) + " lang " +
                   std::to_string(c.language) + (c.custom ? " custom" : ""));
      // Each case starts the board anew, since the cases that draw nothing expect an empty
      // last_draw_operation and no panel, which an earlier draw would spoil.
      start(board);
      auto& b = script<Board>(board_script(board));
      b.language_index = c.language;
      if (c.custom) call(board_script(board), board == 1 ? "hediye1" : "hedıye2");
      EXPECT_EQ(shown("naber"), !c.custom);
      call(board_script(board), "movePlayerTo", c.square);
      EXPECT_EQ(st(board).last_draw_operation, c.op);
      // The std::string makes this compare text; two const char* would compare addresses.
      EXPECT_EQ(shown("cezaP"), std::string(c.op) != "");
    }
  }
}

TEST_F(Dispatch, RandomDrawsRecordTheirRowFixedCardsLeaveItAlone) {
  start(1);
  // A fixed tick makes the row predictable, as the draw is seeded from it.
  game->tick().fix(777);
  EXPECT_EQ(st(1).drawn, false);
  call("sıngle2", "randomMethSeng");
  EXPECT_EQ(text("cezaP"), "sing aloud");
  EXPECT_FALSE(st(1).drawn);
  EXPECT_EQ(st(1).last_card_row, 0);
  call("sıngle2", "randomMethReng");
  const int row = st(1).last_card_row;
  // The tick gives row 5, the restaurant prank, which is held back: the next row comes.
  ASSERT_EQ(draw_row(777, 37), 5);
  // The recorded row is the one shown after the skip, not the 5 that draw_row gave.
  EXPECT_EQ(row, 6);
  EXPECT_EQ(st(1).last_card_text, text("cezaP"));
  // A second draw in the same millisecond takes the same row, and the panel stays shown.
  call("sıngle2", "randomMethReng");
  EXPECT_EQ(st(1).last_card_row, row);
  EXPECT_TRUE(shown("cezaP"));
  // Kept to show that fixed cards change the panel but leave the last random draw on record.
  const std::string ceza = st(1).last_card_text;
  for (const char* fixed : {"randomMethdevam", "kendısecıyor", "randomMethSjap"}) {
    call("sıngle2", fixed);
    EXPECT_EQ(st(1).last_card_text, ceza);
    EXPECT_EQ(st(1).last_card_row, row);
  }
  // The loop ended on randomMethSjap, so its text is the one left on the panel.
  EXPECT_EQ(text("cezaP"), "Koe o dashite utau");
  call("sıngle2", "randomMethdevam");
  EXPECT_EQ(text("cezaP"), "CONTINUE");
}

TEST_F(Dispatch, TheBoardsLuckDecksDifferOnlyInTurkish) {
  for (int board : {1, 2}) {
    start(board);
    std::set<std::string> turkish, italian;
    // Each tick seeds one draw, and the sets keep the distinct texts, so their sizes show how many
    // rows of the deck turn up.
    for (std::uint32_t ms = 0; ms < 400; ++ms) {
      game->tick().fix(ms);
      call(board_script(board), "randomMethY");
      turkish.insert(st(board).last_card_text);
      call(board_script(board), "randomMethYıt");
      italian.insert(st(board).last_card_text);
    }
    EXPECT_EQ(turkish.size(), board == 1 ? 2u : 3u);
    EXPECT_EQ(
        turkish.count(board == 1 ? "sansına küs:)devam et ceza yapıldı mı kısmında hayır a bas"
                                 : "sansına küs:)ceza yapıldı mı kısmında hayıra bas"),
        1u);
    EXPECT_EQ(italian.count("offended your luck :)"), 1u);
  }
}

TEST_F(Dispatch, EveryOperationOfTheTableExistsOnBothBoards) {
  for (int board : {1, 2}) {
    start(board);
    const ScriptClass* c = scene().class_of(scene().find_script(board_script(board)));
    int draws = 0;
    // rfind with position 0 matches only at the start of the name.
    for (const auto& [name, op] : c->operations)
      if (name.rfind("randomMeth", 0) == 0 || name.rfind("kendısecıyor", 0) == 0) ++draws;
    // Five kinds in 11 languages make 55, and randomMethdevam, which has no language of its own,
    // is the 56th.
    EXPECT_EQ(draws, 56);
    // The count alone would miss a misspelt name, so each name that card_operation builds is
    // looked up too.
    for (CardKind k : {CardKind::Question, CardKind::Dare, CardKind::Luck, CardKind::Song,
                       CardKind::ChooseYourOwn})
      for (int lang = 1; lang <= 11; ++lang)
        EXPECT_TRUE(c->operations.count(card_operation(k, lang))) << card_operation(k, lang);
  }
}

}  // namespace
}  // namespace dicedare
