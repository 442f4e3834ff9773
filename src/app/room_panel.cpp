#include "app/room_panel.h"

#include "app/room_control.h"
#include "board/player_texts.h"
#include "locale/language.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

namespace {

RoomControl* rooms_of(Runtime& rt) {
  return rt.shared<RoomsOfRun>().control;
}

// "ABCDEF" as "ABC DEF": read off the screen in two halves.
std::string spaced(const std::string& code) {
  return code.size() == 6 ? code.substr(0, 3) + " " + code.substr(3) : code;
}

}  // namespace

void RoomPanel::on_start() {
  RoomControl* rooms = rooms_of(runtime());
  if (!rooms) {
    hide(opener);  // the single-screen game: no room, no button
    hide(panel);
    return;
  }
  // The menu reloaded with its lobby open (a life came back): the panel comes back with it.
  if (rooms->is_open()) {
    show_room();
  } else if (shown(panel)) {
    hide(panel);
  }
}

int RoomPanel::chosen_seats() const {
  // Two seats for the head-to-head board; four for teams, and while no board is chosen yet.
  return shown(two_mark) && !shown(four_mark) ? 2 : 4;
}

void RoomPanel::update() {
  RoomControl* rooms = rooms_of(runtime());
  if (!rooms || !shown(panel) || !rooms->is_open()) return;
  const int n = chosen_seats();
  rooms->set_lobby_seats(n);
  for (int s = 0; s < static_cast<int>(seats.size()); ++s) {
    if (s >= n) {
      if (shown(seats[s])) hide(seats[s]);
      continue;
    }
    if (!shown(seats[s])) show(seats[s]);
    const std::string name = rooms->seat_name(s);
    set_text(seats[s], std::to_string(s + 1) + " · " + (name.empty() ? "—" : isolated(name)));
  }
  set_text(code, spaced(rooms->code()));
}

void RoomPanel::show_room() {
  RoomControl* rooms = rooms_of(runtime());
  const std::string join = rooms->join_address();
  if (SceneObject* q = get(qr)) q->look.kind = join;
  // The page's address alone, for typing with the code; the secret stays in the scanned code.
  set_text(address, join.substr(0, join.find('#')));
  set_text(code, spaced(rooms->code()));
  set_text(problem, "");
  for (ObjectRef r : {qr, address, code})
    if (!shown(r)) show(r);
  if (!shown(panel)) show(panel);
  update();
}

void RoomPanel::open() {
  RoomControl* rooms = rooms_of(runtime());
  if (!rooms) return;
  std::string error;
  if (rooms->is_open() || rooms->open(runtime(), error)) {
    show_room();
    return;
  }
  if (services().warn) services().warn("room: " + error);
  const std::int32_t lang = screen_language(scene());
  const std::size_t at = is_language(lang) ? static_cast<std::size_t>(lang - 1) : 0;
  set_text(problem, unreachable.empty() ? "" : unreachable[at < unreachable.size() ? at : 0]);
  for (ObjectRef r : {qr, address, code})
    if (shown(r)) hide(r);
  for (ObjectRef r : seats)
    if (shown(r)) hide(r);
  if (!shown(panel)) show(panel);
}

void RoomPanel::close() {
  if (shown(panel)) hide(panel);
}

ScriptClass RoomPanel::describe() {
  return ClassBuilder<RoomPanel>("RoomPanel")
      .field("panel", &RoomPanel::panel)
      .field("opener", &RoomPanel::opener, "button")
      .field("qr", &RoomPanel::qr)
      .field("address", &RoomPanel::address, "label")
      .field("code", &RoomPanel::code, "label")
      .field("seats", &RoomPanel::seats, "label")
      .field("problem", &RoomPanel::problem, "label")
      .field("twoMark", &RoomPanel::two_mark)
      .field("fourMark", &RoomPanel::four_mark)
      .field("unreachable", &RoomPanel::unreachable)
      .op("open", &RoomPanel::open)
      .op("close", &RoomPanel::close)
      .check([](const RoomPanel& p, const Scene&, CheckReport& r) {
        if (p.seats.size() != 4) r.errors.push_back("seats must name the four seats' labels");
        if (p.unreachable.size() != languages.size())
          r.errors.push_back("unreachable needs one text for each language");
        if (p.panel.empty() || p.qr.empty()) r.errors.push_back("panel and qr must be set");
      })
      .build();
}

}  // namespace dicedare
