/*
 * Turns an accepted action into the named tap, call or typing step that carries it out on a board.
 * A caller first finds its board with room_board(), then passes it to steps_for(), which keeps no
 * state and looks nothing up in the game.
 */
#include "rooms/intent_operations.h"

#include <array>

namespace dicedare::rooms {

namespace {

constexpr std::array<BoardNames, 2> boards{{
    {"sıngle2", "Dice", 2},
    {"sıngle4gc", "Dice", 4},
}};

// The choose actions of the custom dares, in the order of the fields they copy.
constexpr std::array<std::string_view, dare_slots> choose_ops{
    "bır", "ıkı", "uc", "dort", "bes", "altı", "yedı", "sekız", "dokuz", "on"};

GameStep call(std::string op) {
  return {GameStep::Kind::Call, std::move(op), {}};
}

}  // namespace

std::optional<BoardNames> room_board(std::string_view script) {
  for (const BoardNames& b : boards)
    if (b.script == script) return b;
  return std::nullopt;
}

std::vector<GameStep> steps_for(const BoardNames& board, const Action& a) {
  using K = Action::Kind;
  const bool seat_ok = a.seat >= 0 && a.seat < board.seats;
  // Seat 1 gives pair "2", so buying calls skartalp2, its skip card is kullan3 and its pass card
  // kullan4.
  const std::string pair = std::to_string(a.seat + 1);
  switch (a.kind) {
    case K::Roll: return {{GameStep::Kind::Tap, std::string(board.dice), {}}};
    case K::Done: return {call("butıs")};
    case K::NotDone: return {call("butısh")};
    case K::Buy:
      if (seat_ok) return {call("skartalp" + pair)};
      break;
    case K::UseSkip:
      if (seat_ok) return {call("kullan" + std::to_string(2 * a.seat + 1))};
      break;
    case K::UsePass:
      if (seat_ok) return {call("kullan" + std::to_string(2 * a.seat + 2))};
      break;
    case K::TypeDare:
      if (a.slot >= 1 && a.slot <= dare_slots)
        return {{GameStep::Kind::Type, "ceza" + std::to_string(a.slot), a.text}};
      break;
    case K::ChooseDare:
      if (a.slot >= 1 && a.slot <= dare_slots) return {call(std::string(choose_ops[a.slot - 1]))};
      break;
    case K::None: break;
  }
  // A seat or slot out of range, or no action at all, ends here with no steps, so no step names an
  // object that the board lacks.
  return {};
}

}  // namespace dicedare::rooms
