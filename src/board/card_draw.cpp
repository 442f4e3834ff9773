/*
 * Chooses a card's text and puts it in the card panel, with random draws also recorded in the
 * board state and fixed ones only shown.
 */
#include "board/card_draw.h"

#include "platform/runtime.h"

namespace dicedare {

namespace {
void show_card(Runtime& rt, BoardState& st, std::string_view text) {
  Scene* scene = rt.scene();
  SceneObject* panel = scene ? scene->get(st.card_panel) : nullptr;
  if (!panel) return;
  panel->own_shown = true;
  if (panel->label) panel->label->set(text);
}
}  // namespace

void draw_random(Runtime& rt, BoardState& st, Deck deck) {
  // Two draws within the same millisecond take the same row.
  const int row = draw_row(rt.services().tick->milliseconds(), static_cast<int>(deck.size()));
  const std::string_view text = deck[static_cast<std::size_t>(row)];
  // The record is made before showing, so it is kept even when no scene or panel is there.
  st.last_card_row = row;
  st.last_card_text.assign(text);
  st.drawn = true;
  show_card(rt, st, text);
}

void draw_fixed(Runtime& rt, BoardState& st, std::string_view text) {
  show_card(rt, st, text);
}

}  // namespace dicedare
