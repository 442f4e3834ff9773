/*
 * Connects the shared board state to the scene objects that show whose turn it is and whose card
 * is open. find_turn_marks has to run first: it fills the references in BoardState that the other
 * functions look up again on each call, and a reference that finds no object is skipped. Player
 * numbers count from 1 while the arrays count from 0, hence the k - 1 throughout.
 */
#include "board/turn_marks.h"

#include "board/player_names.h"
#include "board/player_texts.h"
#include "cards/card_kinds.h"
#include "locale/language.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace dicedare {

namespace {
// The kinds the legend names, in its order (data/game_tables.json).
constexpr auto legend_kinds = [] {
  std::array<CardKind, tables::legend_kinds.size()> kinds{};
  for (std::size_t at = 0; at < kinds.size(); ++at)
    kinds[at] = card_kind_named(tables::legend_kinds[at]);
  return kinds;
}();
static_assert(
    [] {
      for (CardKind kind : legend_kinds)
        if (kind == CardKind::None) return false;
      return true;
    }(),
    "every kind of the legend needs its row in card_kinds");

SceneObject* object(Runtime& rt, ObjectRef r) {
  Scene* s = rt.scene();
  return s ? s->get(r) : nullptr;
}
}  // namespace

// The search goes by object name, so renaming a panel, label or legend entry in the scene leaves
// its reference without an object and its mark unchanged.
void find_turn_marks(Runtime& rt, BoardState& st, int tokens) {
  Scene* s = rt.scene();
  if (!s) return;
  st.card_header = s->find_any("CardHeader");
  for (std::size_t i = 0; i < legend_kinds.size(); ++i)
    st.legend_labels[i] =
        s->find_any(std::string("legend-") + card_kind_name(legend_kinds[i]) + "-name");
  // No card counts as open until a player has drawn one; mark_turn relies on this 0.
  st.drawer = 0;
  for (int k = 1; k <= 4; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const std::string n = std::to_string(k);
    // Players beyond `tokens` get an empty reference, so nothing from an earlier search stays in
    // their slots.
    st.player_panels[at] = k <= tokens ? s->find_any("PlayerPanel" + n) : ObjectRef{};
    st.player_names[at] = k <= tokens ? s->find_any("P" + n + "Name") : ObjectRef{};
    SceneObject* label = object(rt, st.player_names[at]);
    if (!label || !label->label || !rt.services().store) continue;
    // Without a typed name the panel keeps the name its scene gives it.
    const std::string typed = stored_player_name(*rt.services().store, k);
    if (!typed.empty()) label->label->set(typed);
  }
}

void mark_turn(Runtime& rt, BoardState& st, int tokens, bool pairs) {
  Scene* s = rt.scene();
  if (!s) return;
  // Both conditions are needed: a drawer alone may be left from a card already judged, and then
  // the turn texts decide.
  const bool card_open =
      st.drawer >= 1 && s->get(st.confirm_button) && s->visible(st.confirm_button.index);
  // On a board of pairs, players 1 and 2 give side 1, and 3 and 4 give side 2. If player 3 drew
  // the card, players 3 and 4 are both highlighted; without pairs, only player 3 is.
  auto side = [pairs](int k) { return pairs ? (k + 1) / 2 : k; };
  for (std::size_t at = 0; at < static_cast<std::size_t>(tokens) && at < 4; ++at) {
    const ObjectRef text = st.turn_texts[at];
    const bool turn = card_open ? side(static_cast<int>(at) + 1) == side(st.drawer)
                                : s->get(text) && s->visible(text.index);
    if (SceneObject* o = s->get(st.player_panels[at])) o->look.active = turn;
    if (SceneObject* o = s->get(st.tokens[at])) o->look.active = turn;
  }
}

void name_legend(Runtime& rt, BoardState& st, std::int32_t language) {
  if (!is_language(language)) return;
  for (std::size_t i = 0; i < legend_kinds.size(); ++i)
    if (SceneObject* label = object(rt, st.legend_labels[i]); label && label->label)
      label->label->set(card_title(legend_kinds[i], language));
}

std::string board_name(Runtime& rt, const BoardState& st, int k) {
  if (k < 1 || k > 4) return {};
  const SceneObject* label = object(rt, st.player_names[static_cast<std::size_t>(k - 1)]);
  // The label comes first, so that the heading and the panel agree; the store is asked only when
  // the label is missing or empty.
  if (label && label->label && !label->label->text.empty()) return label->label->text;
  return rt.services().store ? player_name(*rt.services().store, k) : "P" + std::to_string(k);
}

std::string name_in_text(Runtime& rt, const BoardState& st, int k) {
  // The store decides whether a name counts as typed, because the label alone cannot tell a typed
  // name from the scene's own.
  const bool typed = rt.services().store && !stored_player_name(*rt.services().store, k).empty();
  return typed ? isolated(board_name(rt, st, k)) : board_name(rt, st, k);
}

void head_card(Runtime& rt, BoardState& st, std::string_view title, int first, int second) {
  SceneObject* header = object(rt, st.card_header);
  if (!header || !header->label) return;
  std::string line(title);
  // `second` counts only together with `first`. Owners 1 and 2 give "title  ·  P1 & P2" when those
  // are their names; with `first` at 0 the line is the title alone.
  if (first >= 1) {
    line += "  ·  " + name_in_text(rt, st, first);
    if (second >= 1) line += " & " + name_in_text(rt, st, second);
    // The owner's colour: the one the name on the panel is written in.
    if (const SceneObject* name = object(rt, st.player_names[static_cast<std::size_t>(first - 1)]);
        name && name->label)
      header->look.fill = name->label->color;
  }
  header->label->set(line);
}

}  // namespace dicedare
