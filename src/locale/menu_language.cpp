#include "locale/menu_language.h"

namespace dicedare {

namespace {
constexpr int label_set[] = {0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
}  // namespace

void MenuLanguage::update() {
  const SpriteId icon = current_icon();
  set_image(language_button, icon);
  set_image(second_language_button, icon);
  refresh_labels(label_set);
}

ScriptClass MenuLanguage::describe() {
  ClassBuilder<MenuLanguage> b("dıldegıs");
  describe_language(b);
  b.field("dilbt2", &MenuLanguage::second_language_button, "button")
      .check([](const MenuLanguage& d, const Scene&, CheckReport& r) {
        d.check_language(24, r);
        if (d.second_language_button.empty())
          r.errors.push_back("dilbt2, the second language button, is not set");
      });
  return b.build();
}

}  // namespace dicedare
