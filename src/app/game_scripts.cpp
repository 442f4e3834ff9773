#include "app/game.h"
#include "board/basic_board.h"
#include "board/dice.h"
#include "board/follow_the_path.h"
#include "board/single2.h"
#include "board/single4.h"
#include "locale/dildegis.h"
#include "locale/language_grid.h"
#include "menu/game2.h"
#include "menu/name_entry.h"
#include "presentation/hints.h"
#include "presentation/presentation.h"

namespace dicedare {

const ScriptRegistry& game_scripts() {
  static const ScriptRegistry registry = [] {
    ScriptRegistry r;
    r.add(FollowThePath::describe());
    r.add(sıng2dice::describe());
    r.add(s4dıce::describe());
    r.add(Dice::describe());
    r.add(sıngle2::describe());
    r.add(sıngle4gc::describe());
    r.add(GameControl::describe());
    r.add(dıldegıs::describe());
    r.add(LanguageGrid::describe());
    r.add(game2::describe());
    r.add(rewardedmanager::describe());
    r.add(NameEntry::describe());
    register_presentation_scripts(r);
    register_hint_scripts(r);
    return r;
  }();
  return registry;
}

}  // namespace dicedare
