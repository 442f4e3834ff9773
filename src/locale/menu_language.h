#pragma once
// The menu's language script: the language buttons and the menu labels that follow the
// language.

#include "locale/language.h"

namespace dicedare {

class MenuLanguage final : public LanguageScript {
 public:
  ObjectRef second_language_button;  // it always shows the same icon as the first

  void on_load() override { read_language(); }
  void update() override;

  static ScriptClass describe();
};

}  // namespace dicedare
