#include "app/room_host.h"

#include "platform/runtime.h"

namespace dicedare {

RoomHost::RoomHost(std::string secret, rooms::RoomTransport& transport, Log log)
    : room_(std::move(secret)), transport_(transport), log_(std::move(log)) {}

void RoomHost::intent(std::string message) {
  inbox_.push_back(std::move(message));
}

void RoomHost::frame(Runtime& rt, AdService* ads, double now) {
  if (closed_) return;
  const auto board = RoomTable::board_on_show(rt);
  if (!board) {
    if (board_seen_ || lobby_seats_ == 0) {
      inbox_.clear();  // nothing to play them on: each phone sees the board and sends again
      closed_ = board_seen_;
      if (closed_) close_lobby();
      return;
    }
    shown_ = rooms::TableView{};
    shown_.lobby = true;
    shown_.seats = lobby_seats_;
    check_intents(rt, ads, nullptr);
    write_states();
    return;
  }
  board_seen_ = true;
  shown_ = table_.read(rt, *board);
  check_intents(rt, ads, &*board);
  // The game has begun once a card was drawn: no more phones take free seats.
  if (shown_.card_serial > 0) close_lobby();

  if (shown_.card_shown && shown_.card_serial != card_serial_) {
    card_serial_ = shown_.card_serial;
    card_since_ = now;
    card_settled_ = false;
  }
  if (shown_.card_shown && !card_settled_) {
    if (auto result = room_.vote_result(shown_, now - card_since_ >= vote_seconds)) {
      std::string problem;
      if (!RoomTable::make(rt, ads, *board, rooms::steps_for(*board, *result), problem))
        log_("room: " + problem);
      card_settled_ = true;
      shown_ = table_.read(rt, *board);
    } else if (now - card_since_ >= vote_seconds) {
      card_settled_ = true;  // a tie or no vote: the shared screen's buttons decide
    }
  }
  // A window that sleeps between frames wakes when the vote's time is up.
  if (shown_.card_shown && !card_settled_) rt.wake_at(card_since_ + vote_seconds);
  write_states();
}

void RoomHost::check_intents(Runtime& rt, AdService* ads, const rooms::BoardNames* board) {
  std::vector<std::string> inbox;
  inbox.swap(inbox_);
  for (const std::string& message : inbox) {
    rooms::Outcome o = room_.handle(message, shown_);
    ++checked_;
    if (!o.accepted) {
      log_("room: refused an intent: " + std::string(rooms::refusal_key(o.refusal)) +
           (o.detail.empty() ? "" : " (" + o.detail + ")"));
      continue;
    }
    if (o.action.kind == rooms::Action::Kind::None || !board) continue;
    if (o.action.kind == rooms::Action::Kind::Roll) close_lobby();
    std::string problem;
    if (!RoomTable::make(rt, ads, *board, rooms::steps_for(*board, o.action), problem))
      log_("room: " + problem);
    // The next intent is checked against the board as this one left it.
    shown_ = table_.read(rt, *board);
  }
}

void RoomHost::close_lobby() {
  if (!room_.lobby_open()) return;
  room_.close_lobby();
  if (on_lobby_closed) on_lobby_closed();
}

void RoomHost::write_states() {
  std::vector<std::pair<std::string, std::string>> states;
  states.emplace_back("table", room_.table_state(shown_));
  for (int s = 0; s < shown_.seats; ++s)
    if (room_.seated(s))
      states.emplace_back("seat." + std::to_string(s), room_.seat_state(s, shown_));
  std::uint64_t first = 0, last = 0;
  for (auto& [key, value] : states) {
    auto& before = written_[key];
    if (before == value) continue;
    std::string error;
    auto rev = transport_.write(key, value, error);
    if (!rev) {
      log_("room: " + error);
      continue;
    }
    before = value;
    if (!first) first = *rev;
    last = *rev;
  }
  if (first) room_.state_written(first, last, shown_);
}

}  // namespace dicedare
