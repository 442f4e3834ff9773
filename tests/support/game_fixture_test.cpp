// The fixture's helpers on a scene that lacks what they are asked for: the test that asked
// fails with a message naming it, instead of the helper handing back a reference to nothing
// and the run crashing in whatever test comes first.

#include "support/game_fixture.h"

#include "menu/main_menu.h"

namespace dicedare::testing {
namespace {

class FixtureLookups : public GameFixture {};

TEST_F(FixtureLookups, SomethingMissingFailsTheTestThatAskedAndNamesIt) {
  start(0);
  const auto names = [](auto&& ask, const std::string& named) {
    try {
      ask();
    } catch (const NotInScene& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
      return;
    }
    ADD_FAILURE() << "nothing was said about " << named;
  };
  names([&] { object("NoSuchBadge"); }, "NoSuchBadge");
  names([&] { text("NoSuchLabel"); }, "NoSuchLabel");
  names([&] { token(1); }, "Player1");  // the menu has no tokens
  names([&] { script<MainMenu>("NoSuchObject"); }, "NoSuchObject");
  names([&] { call("NoSuchObject", "butıs"); }, "NoSuchObject");
  names([&] { tap("NoSuchButton"); }, "NoSuchButton");
}

}  // namespace
}  // namespace dicedare::testing
