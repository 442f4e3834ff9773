#pragma once
// A grid of all the languages, each named in its own language: one tap chooses any of them,
// where the language button steps through them one by one. Choosing stores the same value
// the stepping would have stored on reaching that language.

#include <cstdint>
#include <vector>

#include "platform/script.h"

namespace dicedare {

class LanguageGrid final : public Script {
 public:
  ObjectRef panel;               // the grid, over the screen while open
  std::vector<ObjectRef> marks;  // the tick on each language's entry, in language order

  void open();
  void close();
  // Makes language `index` (a row of the language table) the screen's language and closes the grid.
  void choose(std::int32_t index);
  // Ticks the current language's entry.
  void update() override;

  static ScriptClass describe();
};

}  // namespace dicedare
