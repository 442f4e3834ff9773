/*
 * Registers the board's run-scoped values with a class builder as named getters, each fetching
 * State from the runtime when called, so that a dump shows current values.
 */
#pragma once
// The run-scoped board state as it appears in dumps and `expect field`.

#include <nlohmann/json.hpp>
#include <string>

#include "board/board_state.h"
#include "platform/runtime.h"

namespace dicedare {

template <class State, class T>
void describe_shared_fields(ClassBuilder<T>& b, int tokens) {
  b.shared("ceza",
           [](Runtime& rt) -> nlohmann::json {
             const auto& st = rt.shared<State>();
             // Null until a card is drawn, which tells no card from a card with empty text.
             return st.drawn ? nlohmann::json(st.last_card_text) : nlohmann::json(nullptr);
           })
      .shared("randomP",
              [](Runtime& rt) { return nlohmann::json(rt.shared<State>().last_card_row); })
      .shared("diceSideThrown",
              [](Runtime& rt) { return nlohmann::json(rt.shared<State>().last_roll); })
      .shared("gameOver", [](Runtime& rt) { return nlohmann::json(rt.shared<State>().game_over); })
      .shared("lastDraw",
              [](Runtime& rt) { return nlohmann::json(rt.shared<State>().last_draw_operation); });
  // Names count from 1 and start_squares from 0; k is captured by value because the getter
  // outlives the loop.
  for (int k = 1; k <= tokens; ++k)
    b.shared("player" + std::to_string(k) + "StartWaypoint", [k](Runtime& rt) {
      return nlohmann::json(rt.shared<State>().start_squares[static_cast<std::size_t>(k - 1)]);
    });
}

}  // namespace dicedare
