/*
 * Builds the one registry of script classes and scenes that Game::start() hands to its runtime.
 * Looking up a scene by number or name goes through the same registry, so the command line and the
 * runtime agree on the scenes.
 */
#include "app/game.h"
#include "app/room_panel.h"
#include "board/boards.h"
#include "board/path_follower.h"
#include "locale/language_grid.h"
#include "locale/menu_language.h"
#include "menu/game_offer.h"
#include "menu/level_choice.h"
#include "menu/main_menu.h"
#include "menu/name_entry.h"
#include "presentation/confirm_panel.h"
#include "presentation/hints.h"
#include "presentation/presentation.h"

namespace dicedare {

const ScriptRegistry& game_scripts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ScriptRegistry registry = [] {
    ScriptRegistry r;
    r.add(PathFollower::describe());
    register_boards(r);
    r.add(MenuLanguage::describe());
    r.add(LanguageGrid::describe());
    r.add(MainMenu::describe());
    r.add(RewardedPlacement::describe());
    r.add(NameEntry::describe());
    r.add(RoomPanel::describe());
    r.add(CardLevelChoice::describe());
    r.add(ConfirmPanel::describe());
    r.add(GameOffer::describe());
    register_presentation_scripts(r);
    register_hint_scripts(r);
    // The usage text and the --scene error message in main.cpp repeat these numbers and names by
    // hand; change them together.
    r.add_scene({0, "menu", "scenes/menu.json"});
    r.add_scene({1, "board2", "scenes/board2.json"});
    r.add_scene({2, "board4", "scenes/board4.json"});
    r.add_scene({3, "basic", "scenes/basic.json"});
    return r;
  }();
  return registry;
}

const std::vector<SceneEntry>& scene_list() {
  return game_scripts().scenes();
}

std::optional<int> parse_scene(std::string_view text) {
  return game_scripts().parse_scene(text);
}

}  // namespace dicedare
