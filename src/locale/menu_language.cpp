/*
 * Puts the current language's icon on both language buttons and rewrites the menu labels whose
 * positions the generated tables list.
 */
#include "locale/menu_language.h"

#include "generated/game_tables.h"

namespace dicedare {

void MenuLanguage::update() {
  const SpriteId icon = current_icon();
  set_image(language_button, icon);
  set_image(second_language_button, icon);
  refresh_labels(tables::menu_rewritten_labels);
}

ScriptClass MenuLanguage::describe() {
  ClassBuilder<MenuLanguage> b("dıldegıs");
  describe_language(b);
  b.field("dilbt2", &MenuLanguage::second_language_button, "button")
      .check([](const MenuLanguage& d, const Scene&, CheckReport& r) {
        // This length must exceed the highest position in menu_rewritten_labels; refresh_labels
        // silently skips positions beyond the tables.
        d.check_language(tables::menu_label_count, r);
        if (d.second_language_button.empty())
          r.errors.push_back("dilbt2, the second language button, is not set");
      });
  return b.build();
}

}  // namespace dicedare
