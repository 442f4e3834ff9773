/*
 * Draws a card either at random, by clock tick and chosen level, or as given text, and puts it in
 * the card panel. Only the random path writes the board's last-card record.
 */
#include "board/card_draw.h"

#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

namespace {
// Without a scene or panel nothing is shown, though a random draw has already been recorded by
// then.
void show_card(Runtime& rt, BoardState& st, std::string_view text) {
  Scene* scene = rt.scene();
  SceneObject* panel = scene ? scene->get(st.card_panel) : nullptr;
  if (!panel) return;
  panel->own_shown = true;
  if (panel->label) panel->label->set(text);
}
}  // namespace

// Falls back to the default level both without a store and without a stored value.
CardLevel chosen_card_level(const Runtime& rt) {
  const Store* store = rt.services().store;
  return store ? card_level_of(
                     store->get(card_level_key, static_cast<std::int32_t>(default_card_level)))
               : default_card_level;
}

void draw_random(Runtime& rt, BoardState& st, Deck deck, std::string_view none_allowed) {
  // Two draws within the same millisecond take the same row.
  const int landed = draw_row(rt.services().tick->milliseconds(), static_cast<int>(deck.size()));
  const int row = allowed_row(deck, landed, chosen_card_level(rt));
  // Leaves before the record is touched, so the previous last card stays.
  if (row < 0) return draw_fixed(rt, st, none_allowed);
  const std::string_view text = deck[static_cast<std::size_t>(row)];
  st.last_card_row = row;
  st.last_card_text.assign(text);
  st.drawn = true;
  show_card(rt, st, text);
}

void draw_fixed(Runtime& rt, BoardState& st, std::string_view text) {
  show_card(rt, st, text);
}

}  // namespace dicedare
