#pragma once
// A question before a step that loses something: leaving a game, quitting. The control that
// would take the step opens the panel instead; the panel's own buttons take it or close it.

#include "platform/script.h"

namespace dicedare {

class ConfirmPanel final : public Script {
 public:
  ObjectRef panel;  // the panel that asks

  void on_start() override;
  void open();
  void close();

  static ScriptClass describe();
};

}  // namespace dicedare
