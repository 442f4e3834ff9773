#pragma once
// The menu's panel where the players type their names. A name is kept in the store as it is
// typed; the boards show it on the player's panel and on the cards the player draws.

#include <array>
#include <string>
#include <vector>

#include "platform/script.h"

namespace dicedare {

class NameEntry final : public Script {
 public:
  std::vector<ObjectRef> fields;  // the input fields of players 1 to 4
  ObjectRef panel;                // the panel that holds them
  ObjectRef summary;              // a label that lists the names (the button that opens it)

  void on_start() override;
  void update() override;
  // Opens and closes the panel; closing keeps what was typed at once.
  void open();
  void close();

  static ScriptClass describe();

 private:
  void save_changes();
  void show_summary();
  std::array<std::string, 4> saved_;
  bool unflushed_ = false;
  double changed_at_ = 0;
};

}  // namespace dicedare
