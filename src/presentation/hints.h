#pragma once
// Hints for taps that do nothing: a control whose operation would refuse now looks disabled,
// and a tap on it shows a short line that says why, above the control, in the screen's language.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script.h"

namespace dicedare {

// What the hint scripts share: the label that shows the hint and how long it stays.
class TapHint : public Script {
 public:
  ObjectRef hint;  // a label, hidden until a hint is due

  // How long a hint stays, in seconds.
  static constexpr float shown_seconds = 2.5f;

 protected:
  // Shows `texts` (one per language, in the order of the language index) above `control`.
  void show_hint(ObjectRef control, const std::vector<std::string>& texts);
  // Hides the hint once its time is up; the first step of each update.
  void count_down();
  // Hides the hint now.
  void hide_hint();
  // Marks a button as looking disabled, or not.
  void dim(ObjectRef button, bool dimmed) const;

  template <class T>
  static void describe_hint(ClassBuilder<T>& b) {
    b.field("hint", &T::hint, "label");
  }
  // Scene check: a text for every language.
  static void check_texts(const char* field, const std::vector<std::string>& texts,
                          CheckReport& report);

 private:
  float left_ = 0;
};

// The menu's Play button: refused with no board chosen or with no life left.
class MenuHints final : public TapHint {
 public:
  ObjectRef play;
  std::vector<std::string> noBoard, noLives;  // one text per language

  void on_start() override;
  void update() override;

  static ScriptClass describe();

 private:
  const std::vector<std::string>* reason_ = nullptr;  // why Play refuses now; null: it does not
  const std::vector<std::string>* hinted_ = nullptr;  // the reason the hint on show gives
  std::vector<ObjectRef> board_markers_;  // "ıkı" and "dort": a board is chosen while one shows
};

// The buy buttons of a board's points panel: refused while that player has too few points.
class ShopHints final : public TapHint {
 public:
  std::vector<ObjectRef> buy;           // one per player, in player order
  std::vector<std::string> points;      // "SCRIPT.FIELD" of each player's points, in the same order
  std::vector<std::string> needPoints;  // one text per language

  void on_start() override;
  void update() override;

  static ScriptClass describe();

 private:
  struct Source {
    const Script* script = nullptr;
    const FieldDesc* field = nullptr;
  };
  std::vector<Source> sources_;
  std::vector<char> short_;  // per player: too few points at the last update
};

void register_hint_scripts(ScriptRegistry& registry);

}  // namespace dicedare
