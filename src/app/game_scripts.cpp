#include "app/game.h"
#include "board/basic_board.h"
#include "board/dice.h"
#include "board/path_follower.h"
#include "board/two_player_board.h"
#include "board/four_player_board.h"
#include "locale/language_grid.h"
#include "locale/menu_language.h"
#include "menu/main_menu.h"
#include "menu/name_entry.h"
#include "presentation/hints.h"
#include "presentation/presentation.h"

namespace dicedare {

const ScriptRegistry& game_scripts() {
  static const ScriptRegistry registry = [] {
    ScriptRegistry r;
    r.add(PathFollower::describe());
    r.add(TwoPlayerDice::describe());
    r.add(FourPlayerDice::describe());
    r.add(BasicBoardDice::describe());
    r.add(TwoPlayerBoard::describe());
    r.add(FourPlayerBoard::describe());
    r.add(BasicBoard::describe());
    r.add(MenuLanguage::describe());
    r.add(LanguageGrid::describe());
    r.add(MainMenu::describe());
    r.add(RewardedPlacement::describe());
    r.add(NameEntry::describe());
    register_presentation_scripts(r);
    register_hint_scripts(r);
    return r;
  }();
  return registry;
}

}  // namespace dicedare
