/*
 * Puts the current language's icon on both language buttons and rewrites the menu labels listed by
 * position.
 */
#include "locale/dildegis.h"

namespace dicedare {

namespace {
constexpr int label_set[] = {0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
}  // namespace

void dıldegıs::update() {
  const SpriteId icon = current_icon();
  set_image(dilbt, icon);
  set_image(dilbt2, icon);
  refresh_labels(label_set);
}

ScriptClass dıldegıs::describe() {
  ClassBuilder<dıldegıs> b("dıldegıs");
  describe_language(b);
  b.field("dilbt2", &dıldegıs::dilbt2, "button").check([](const dıldegıs& d, const Scene&, CheckReport& r) {
    // The highest position rewritten is 23, so the tables need at least 24 entries.
    d.check_language(24, r);
    if (d.dilbt2.empty()) r.errors.push_back("dilbt2, the second language button, is not set");
  });
  return b.build();
}

}  // namespace dicedare
