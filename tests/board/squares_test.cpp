// The board picture and the landing dispatch agree: every square of every board is drawn as
// the card its landing gives, and a square that gives no card is drawn plain.

#include "cards/card_kinds.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class Squares : public testing::GameFixture {};

TEST_F(Squares, EachSquareLooksLikeTheCardItsLandingGives) {
  for (int board : {1, 2, 3}) {
    SCOPED_TRACE(board);
    start(board);
    const int count = token(1).waypoint_count();
    ASSERT_GT(count, 29);
    for (int n = 0; n < count; ++n) {
      SCOPED_TRACE(n);
      const ObjectRef r = scene().find_any("square-" + std::to_string(n));
      ASSERT_FALSE(r.empty());
      std::string expected = n == 0           ? "start"
                             : n == count - 1 ? "finish"
                                              : card_kind_name(square_card(n));
      if (expected.empty()) expected = "plain";
      EXPECT_EQ(scene().objects()[r.index].look.kind, expected);
    }
  }
}

}  // namespace
}  // namespace dicedare
