#include "app/room_table.h"

#include <nlohmann/json.hpp>

#include "cards/card_kinds.h"
#include "platform/ads.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

namespace {

bool shown(const Scene& scene, const std::string& name) {
  return !scene.find_visible(name).empty();
}

// A field of the board script as the driver's `expect field` reads it.
int int_field(const Scene& scene, std::string_view script, std::string_view name) {
  const Script* s = scene.find_script(script);
  if (!s) return 0;
  const FieldDesc* f = scene.class_of(s)->field(name);
  if (!f || !f->get) return 0;
  const nlohmann::json v = f->get(*s);
  return v.is_number() ? v.get<int>() : 0;
}

std::string shared_text(const Runtime& rt, std::string_view script, std::string_view name) {
  const Scene& scene = *rt.scene();
  const Script* s = scene.find_script(script);
  if (!s) return {};
  for (const auto& [n, get] : scene.class_of(s)->shared_fields)
    if (n == name) {
      const nlohmann::json v = get(const_cast<Runtime&>(rt));
      return v.is_string() ? v.get<std::string>() : std::string();
    }
  return {};
}

// The card kind of the last draw: the kind whose operation is the longest start of the name of
// the operation that drew it ("randomMethReng" is a dare, "randomMetheng" a question).
std::string kind_of_draw(const std::string& op) {
  const CardKindInfo* best = nullptr;
  for (const CardKindInfo& k : card_kinds)
    if (op.rfind(k.operation, 0) == 0 && (!best || k.operation.size() > best->operation.size()))
      best = &k;
  return best ? best->name : "rule";
}

}  // namespace

std::optional<rooms::BoardNames> RoomTable::board_on_show(const Runtime& rt) {
  const Scene* scene = rt.scene();
  if (!scene) return std::nullopt;
  for (const auto& s : scene->scripts())
    if (auto b = rooms::room_board(scene->class_of(s.get())->name)) return b;
  return std::nullopt;
}

rooms::TableView RoomTable::read(const Runtime& rt, const rooms::BoardNames& board) {
  const Scene& scene = *rt.scene();
  rooms::TableView t;
  t.seats = board.seats;
  for (int k = 0; k < board.seats; ++k)
    if (t.turn_seat < 0 && shown(scene, "Player" + std::to_string(k + 1) + "MoveText"))
      t.turn_seat = k;
  t.dice_shown = shown(scene, std::string(board.dice));
  if (t.dice_shown) last_roller_ = t.turn_seat;

  // The group's answer is awaited while the confirm button shows, even on a square that opens
  // no card panel; the roll that led there was the last one seen, whoever's turn shows now.
  t.card_shown = shown(scene, "cbutton");
  if (t.card_shown && !card_was_shown_) {
    ++card_serial_;
    card_seat_ = last_roller_;
  }
  card_was_shown_ = t.card_shown;
  t.card_serial = card_serial_;
  if (t.card_shown) {
    t.card_seat = card_seat_;
    // A square with no card still waits for the group; only an open panel has a card to show.
    if (const SceneObject* panel = scene.get(scene.find_visible("cezaP")); panel && panel->label) {
      t.card_text = panel->label->text;
      t.card_kind = kind_of_draw(shared_text(rt, board.script, "lastDraw"));
      t.choose_card = t.card_kind == "choose";
    }
  }

  const bool two = board.seats == 2;
  for (int k = 0; k < board.seats; ++k) {
    rooms::SeatShown& seat = t.seat[k];
    const std::string points = two ? (k == 0 ? "gp0" : "gp2") : "gp" + std::to_string(k + 1);
    seat.points = int_field(scene, board.script, points);
    seat.skip_card = shown(scene, "use" + std::to_string(2 * k + 1));
    seat.pass_card = shown(scene, "use" + std::to_string(2 * k + 2));
    if (t.winner < 0 && shown(scene, "p" + std::to_string(k + 1) + "tx")) t.winner = k;
  }
  for (int i = 0; i < rooms::dare_slots; ++i) {
    const SceneObject* field = scene.get(scene.find_any("ceza" + std::to_string(i + 1)));
    if (field && field->input) t.dares[i] = field->input->text;
  }
  return t;
}

bool RoomTable::make(Runtime& rt, AdService* ads, const rooms::BoardNames& board,
                     const std::vector<rooms::GameStep>& steps, std::string& problem) {
  for (const rooms::GameStep& step : steps) {
    Scene& scene = *rt.scene();
    switch (step.kind) {
      case rooms::GameStep::Kind::Tap: {
        const SceneObject* o = scene.get(scene.find_visible(step.target));
        if (!o) {
          problem = "no visible " + step.target + " to tap";
          return false;
        }
        player_tap(rt, ads, o->position.x, o->position.y);
        break;
      }
      case rooms::GameStep::Kind::Call: {
        Script* s = scene.find_script(board.script);
        const ScriptClass* cls = s ? scene.class_of(s) : nullptr;
        auto op = cls ? cls->operations.find(step.target) : decltype(cls->operations.end()){};
        if (!cls || op == cls->operations.end()) {
          problem = std::string(board.script) + " has no operation " + step.target;
          return false;
        }
        op->second(*s);
        break;
      }
      case rooms::GameStep::Kind::Type: {
        // The field may sit in a closed panel: a phone types into it as the panel would.
        SceneObject* o = scene.get(scene.find_any(step.target));
        if (!o || !o->input) {
          problem = "no input field " + step.target;
          return false;
        }
        Runtime::assign_input(*o->input, step.text, rt.time());
        break;
      }
    }
  }
  return true;
}

}  // namespace dicedare
