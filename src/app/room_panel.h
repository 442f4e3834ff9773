#pragma once
// The menu's "Play with phones": opens a room and shows, in its panel, the code phones scan, the
// join page's address and the short room code, and the seats of the chosen board as phones take
// them. Its button is hidden while rooms are off.

#include <string>
#include <vector>

#include "platform/script.h"

namespace dicedare {

class RoomPanel final : public Script {
 public:
  ObjectRef panel;                // the panel
  ObjectRef opener;               // the menu's button that opens it
  ObjectRef qr;                   // the code to scan: its look's kind is the address it holds
  ObjectRef address, code;        // labels: the join page's address, the short room code
  std::vector<ObjectRef> seats;   // labels of seats 1 to 4
  ObjectRef problem;              // label: why no room opened
  ObjectRef two_mark, four_mark;  // the menu's markers of the board chosen
  std::vector<std::string> unreachable;  // by language: the server cannot be reached

  void on_start() override;
  void update() override;
  void open();
  void close();

  static ScriptClass describe();

 private:
  void show_room();
  int chosen_seats() const;
};

}  // namespace dicedare
