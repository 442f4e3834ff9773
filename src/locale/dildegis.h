#pragma once
// The menu's language script: the language buttons and the menu labels that follow the
// language.

#include "locale/language.h"

namespace dicedare {

class dıldegıs final : public LanguageScript {
 public:
  ObjectRef dilbt2;  // the second language button; it always shows the same icon

  void on_load() override { read_language(); }
  void update() override;

  static ScriptClass describe();
};

}  // namespace dicedare
