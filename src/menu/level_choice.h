#pragma once
// The menu's choice of how far the cards go: Family, Party or Spicy, and every card as printed
// behind a confirmation. The choice is kept in the store under `cardLevel`; the boards' draws
// read it. The first start (no level stored yet) says once, on the intro screen, that the game
// is for adults at Party and Spicy and how to choose Family; closing the intro stores the
// level, Spicy unless Family was chosen there, so that it is said only once.

#include <string>
#include <vector>

#include "cards/card_levels.h"
#include "platform/script.h"

namespace dicedare {

class CardLevelChoice final : public Script {
 public:
  ObjectRef button;  // the menu's button that names the level and opens the panel
  std::vector<std::string> buttonTexts;  // its text per language, "{level}" standing for the name
  // The levels' names per language, in the order of the language index.
  std::vector<std::string> family, party, spicy, printed;
  ObjectRef panel;               // the choice of the four levels
  std::vector<ObjectRef> marks;  // the tick beside each level, Family first
  ObjectRef confirm;             // asks before every card as printed
  ObjectRef notice;              // the first start's word on the levels, inside the intro

  void on_start() override;
  void update() override;

  void open();
  void close();
  // Choose a level, store it at once and close the panel.
  void choose_family();
  void choose_party();
  void choose_spicy();
  // Every card as printed: asked first; only the confirmation sets it.
  void ask_printed();
  void confirm_printed();
  void cancel_printed();
  // The first start's notice: Family at once.
  void notice_family();

  static ScriptClass describe();

 private:
  CardLevel level() const;
  void choose(CardLevel level);
  bool notice_was_visible_ = false;
};

}  // namespace dicedare
