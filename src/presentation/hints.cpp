/*
 * Dims buttons whose action would be refused and, when one is tapped, shows a short line that says
 * why. Both hint scripts work in two halves: update reads the game's state, stores whether the
 * action is refused and dims the button, and a listener added in on_start reads that stored result
 * at the tap. TapHint holds what they share: placing the label, choosing its text and timing it
 * out. The listeners only explain; they neither perform nor block the button's action.
 */
#include "presentation/hints.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cards/power_ups.h"
#include "locale/language.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

void TapHint::show_hint(ObjectRef control, const std::vector<std::string>& texts) {
  SceneObject* label = get(hint);
  const SceneObject* c = get(control);
  if (!label || !c || texts.empty()) return;
  const std::int32_t lang = screen_language(scene());
  // No language chosen: the scene's own texts are English, and so is the hint.
  const std::size_t at = is_language(lang) ? static_cast<std::size_t>(lang - 1) : 0;
  // The language index counts from 1: language 3 reads texts[2]. A list too short for the language
  // falls back to its first text.
  set_text(hint, texts[at < texts.size() ? at : 0]);
  // Above the control, or below it when there is no room above.
  const float gap = 10;
  // Positions are centres, with y growing downwards. A control at y 30, 40 high, with a label 30
  // high gives 30 - 20 - 10 - 15 = -15, off the top, so the label goes to 30 + 20 + 10 + 15 = 75.
  float y = c->position.y - c->height / 2 - gap - label->height / 2;
  if (y - label->height / 2 < 0) y = c->position.y + c->height / 2 + gap + label->height / 2;
  // Beside a control near an edge of a narrow screen, it slides in to stay on the screen.
  const float half = label->width / 2, screen = scene().width();
  // On a screen 400 wide, a 200-wide label for a control at x 360 stops at 300. A label wider than
  // the screen skips the clamp, whose lower bound would exceed its upper one.
  label->position.x =
      half * 2 <= screen ? std::clamp(c->position.x, half, screen - half) : c->position.x;
  label->position.y = y;
  show(hint);
  left_ = shown_seconds;
}

void TapHint::count_down() {
  // Zero or less means no hint is running, so the label is hidden once, not on every frame.
  if (left_ <= 0) return;
  left_ -= frame_time();
  if (left_ <= 0) hide(hint);
}

void TapHint::hide_hint() {
  left_ = 0;
  hide(hint);
}

void TapHint::check_texts(const char* field, const std::vector<std::string>& texts,
                          CheckReport& report) {
  if (texts.size() != languages.size())
    report.errors.push_back(std::string(field) + " has " + std::to_string(texts.size()) +
                            " texts; it needs one for each of the " +
                            std::to_string(languages.size()) + " languages");
}

void TapHint::dim(ObjectRef button, bool dimmed) const {
  SceneObject* o = get(button);
  if (o && o->button) o->button->dimmed = dimmed;
}

void MenuHints::on_start() {
  hide(hint);
  // The markers of the two boards, looked up once: the menu asks every frame whether one shows.
  board_markers_.clear();
  const auto& objects = scene().objects();
  for (std::uint32_t i = 0; i < objects.size(); ++i)
    if (objects[i].name == "ıkı" || objects[i].name == "dort")
      board_markers_.push_back(scene().ref(i));
  if (SceneObject* o = get(play); o && o->button)
    o->button->listeners.push_back([this] {
      // The reason is the one the last update found; null means Play is not refused and no hint is
      // due.
      if (reason_) show_hint(play, *reason_);
      hinted_ = reason_;
    });
}

void MenuHints::update() {
  count_down();
  // The entry needs a chosen board (its marker visible) and a life.
  const bool chosen = std::any_of(board_markers_.begin(), board_markers_.end(),
                                  [this](ObjectRef marker) { return shown(marker); });
  const auto* menu = scene().find_script("game2");
  const FieldDesc* lives = menu ? scene().class_of(menu)->field("can") : nullptr;
  // Without the script or its field, lives count as present and only the board decides.
  const bool alive = !lives || lives->get(*menu).get<std::int32_t>() >= 1;
  // The missing board comes first when both reasons apply.
  reason_ = !chosen ? &noBoard : !alive ? &noLives : nullptr;
  dim(play, reason_ != nullptr);
  // A hint whose reason has gone (a board chosen, a life back) would tell something untrue.
  if (hinted_ && hinted_ != reason_) {
    // Reasons are compared by address, so equal texts in the two lists still count as different
    // reasons.
    hide_hint();
    hinted_ = nullptr;
  }
}

ScriptClass MenuHints::describe() {
  ClassBuilder<MenuHints> b("MenuHints");
  describe_hint(b);
  b.field("play", &MenuHints::play, "button")
      .field("noBoard", &MenuHints::noBoard)
      .field("noLives", &MenuHints::noLives)
      .check([](const MenuHints& h, const Scene&, CheckReport& r) {
        check_texts("noBoard", h.noBoard, r);
        check_texts("noLives", h.noLives, r);
      });
  return b.build();
}

void ShopHints::on_start() {
  hide(hint);
  for (const std::string& address : points) {
    Source s;
    const auto dot = address.rfind('.');
    if (dot != std::string::npos) {
      s.script = scene().find_script(std::string_view(address).substr(0, dot));
      if (s.script) s.field = scene().class_of(s.script)->field(address.substr(dot + 1));
    }
    // An address that does not resolve still adds an empty entry, which keeps sources_ in step
    // with buy.
    sources_.push_back(s);
  }
  short_.assign(buy.size(), 0);
  for (std::size_t k = 0; k < buy.size(); ++k)
    if (SceneObject* o = get(buy[k]); o && o->button)
      o->button->listeners.push_back([this, k] {
        if (short_[k]) show_hint(buy[k], needPoints);
      });
}

void ShopHints::update() {
  count_down();
  for (std::size_t k = 0; k < buy.size() && k < sources_.size(); ++k) {
    const Source& s = sources_[k];
    // Points equal to the price are enough; an unresolved source never counts as short.
    short_[k] = s.field && s.field->get(*s.script).get<std::int32_t>() < power_up_price;
    dim(buy[k], short_[k] != 0);
  }
}

ScriptClass ShopHints::describe() {
  ClassBuilder<ShopHints> b("ShopHints");
  describe_hint(b);
  b.field("buy", &ShopHints::buy, "button")
      .field("points", &ShopHints::points)
      .field("needPoints", &ShopHints::needPoints)
      .check([](const ShopHints& h, const Scene& scene, CheckReport& r) {
        check_texts("needPoints", h.needPoints, r);
        if (h.points.size() != h.buy.size())
          r.errors.push_back("points names " + std::to_string(h.points.size()) + " fields for " +
                             std::to_string(h.buy.size()) + " buy buttons");
        for (const std::string& address : h.points) {
          const auto dot = address.rfind('.');
          const Script* s = dot == std::string::npos
                                ? nullptr
                                : scene.find_script(std::string_view(address).substr(0, dot));
          // An address without a dot leaves the script null, so the field lookup is skipped.
          if (!s || !scene.class_of(s)->field(address.substr(dot + 1)))
            r.errors.push_back("points: no script field " + address);
        }
      });
  return b.build();
}

void register_hint_scripts(ScriptRegistry& registry) {
  registry.add(MenuHints::describe());
  registry.add(ShopHints::describe());
}

}  // namespace dicedare
