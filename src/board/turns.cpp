/*
 * Carries a turn from the roll to the landing, the card and the end of the game. A token walks
 * while its follower's move_allowed is set: release_token sets it, stop_if_arrived, stop_token and
 * finished clear it, and turn_in_progress reads it together with the visible buttons to hold back
 * the dice. The win panel has its own order: open_win_panel notes the time, arm_play_again enables
 * the button after the delay, and play_again charges a life and reloads the board. Apart from
 * move_token, the functions taking k do not check its range.
 */
#include "board/turns.h"

#include "board/path_follower.h"
#include "platform/runtime.h"
#include "platform/script.h"
#include "platform/services.h"
#include "platform/store.h"

namespace dicedare {

namespace {
// The store key of the life count. A missing key differs from a count of 0: the first lets Play
// again go ahead without charge, the second refuses it.
constexpr std::string_view lives_key = "canst";
}  // namespace

void stop_token(Runtime& rt, BoardState& st, int k) {
  if (auto* f = PathFollower::of(rt, st.tokens[static_cast<std::size_t>(k - 1)]))
    f->move_allowed = false;
}

void release_token(Runtime& rt, BoardState& st, int k) {
  if (auto* f = PathFollower::of(rt, st.tokens[static_cast<std::size_t>(k - 1)]))
    f->move_allowed = true;
  if (Scene* s = rt.scene()) {
    if (SceneObject* o = s->get(st.card_panel)) o->own_shown = false;
    if (SceneObject* o = s->get(st.confirm_button)) o->own_shown = false;
  }
}

void move_token(Runtime& rt, const BoardRules& rules, int k) {
  // The check has to come before release_token, which uses k - 1 as an index at once.
  if (k < 1 || k > rules.tokens) return;
  release_token(rt, rules.state(rt), k);
}

std::optional<std::int32_t> stop_if_arrived(Runtime& rt, BoardState& st, int k) {
  const auto at = static_cast<std::size_t>(k - 1);
  PathFollower* f = PathFollower::of(rt, st.tokens[at]);
  if (!f) return std::nullopt;
  const std::int32_t w = f->waypoint_index;
  // With start square 5 and a roll of 3, index 8 still walks and index 9 stops. The sum is made in
  // 64 bits so that it cannot overflow. move_allowed is not consulted, so later calls return the
  // index again until the caller changes the roll or the start square.
  if (static_cast<std::int64_t>(w) <=
      static_cast<std::int64_t>(st.last_roll) + st.start_squares[at])
    return std::nullopt;
  f->move_allowed = false;
  return w;
}

namespace {

bool visible(Runtime& rt, ObjectRef r) {
  Scene* s = rt.scene();
  // The scene's visible takes a bare index, so get has to confirm the reference first.
  return s && s->get(r) && s->visible(r.index);
}

void set_shown(Runtime& rt, ObjectRef r, bool on) {
  if (Scene* s = rt.scene())
    if (SceneObject* o = s->get(r)) o->own_shown = on;
}

}  // namespace

void put_card_away(Runtime& rt, BoardState& st) {
  if (visible(rt, st.card_panel)) set_shown(rt, st.card_panel, false);
  if (visible(rt, st.confirm_button)) set_shown(rt, st.confirm_button, false);
  if (visible(rt, st.skip_button)) set_shown(rt, st.skip_button, false);
}

void close_card(Runtime& rt, BoardState& st) {
  put_card_away(rt, st);
  if (!visible(rt, st.dice)) set_shown(rt, st.dice, true);
}

bool walking(Runtime& rt, const BoardState& st, int k) {
  // A token on its last waypoint still counts until the board has seen it there and stopped
  // it: a tap in between must not start a roll.
  PathFollower* f = PathFollower::of(rt, st.tokens[static_cast<std::size_t>(k - 1)]);
  return f && f->move_allowed;
}

bool turn_in_progress(Runtime& rt, const BoardState& st) {
  for (int k = 1; k <= 4; ++k)
    if (walking(rt, st, k)) return true;
  // The buttons stand for the card here; the card panel itself is not asked.
  return visible(rt, st.confirm_button) || visible(rt, st.skip_button) || visible(rt, st.win_panel);
}

void hide_win_panel(Runtime& rt, BoardState& st) {
  set_shown(rt, st.win_panel, false);
  set_shown(rt, st.win_refused, false);
}

void open_win_panel(Runtime& rt, BoardState& st, int title, std::string_view points,
                    KeepPlaying keep_playing) {
  // Title 2 shows the entry at index 1 and hides the others; a number without an entry hides them
  // all.
  for (std::size_t t = 0; t < st.win_titles.size(); ++t)
    set_shown(rt, st.win_titles[t], static_cast<int>(t) + 1 == title);
  if (Scene* s = rt.scene())
    if (SceneObject* o = s->get(st.win_points); o && o->label) o->label->set(points);
  set_shown(rt, st.keep_playing_button, keep_playing == KeepPlaying::Offered);
  set_shown(rt, st.win_refused, false);
  // Lives come back only in the menu: with none left, Play again cannot act from this panel.
  if (Scene* s = rt.scene())
    if (SceneObject* o = s->get(st.play_again_button); o && o->button) {
      o->button->dimmed = !rt.services().store || (rt.services().store->has(lives_key) &&
                                                   rt.services().store->get(lives_key, 0) < 1);
      o->button->interactable = false;  // until the panel has been seen
    }
  // Both Play again checks measure from this moment, so opening the panel again restarts the
  // delay.
  st.win_opened_at = rt.time();
  set_shown(rt, st.win_panel, true);
}

// Has to be called repeatedly, as it sets no timer: for a panel opened at 12.0 it does nothing at
// 12.9 and enables the button from 13.0 on.
void arm_play_again(Runtime& rt, BoardState& st) {
  if (!visible(rt, st.win_panel) || rt.time() - st.win_opened_at < play_again_delay) return;
  if (Scene* s = rt.scene())
    if (SceneObject* o = s->get(st.play_again_button); o && o->button)
      o->button->interactable = true;
}

void play_again(Runtime& rt, Services& services, BoardState& st) {
  if (!visible(rt, st.win_panel) || !rt.scene()) return;
  if (rt.time() - st.win_opened_at < play_again_delay) return;
  // The same price as the menu's Play: one life, stored at once.
  if (!services.store) return;
  Store& store = *services.store;
  // Lives are counted from the menu's first run; a board opened before it charges nothing.
  if (!store.has(lives_key)) return rt.request_load(rt.scene()->number());
  const std::int32_t lives = store.get(lives_key, 0);
  // The panel stays open and no load is requested, so the refusal can be read.
  if (lives < 1) {
    set_shown(rt, st.win_refused, true);
    if (SceneObject* o = rt.scene()->get(st.play_again_button); o && o->button)
      o->button->dimmed = true;
    return;
  }
  // The charge is stored before the load is requested, so the new game does not start unpaid: 3
  // lives become 2.
  store.set(lives_key, lives - 1);
  store.flush();
  rt.request_load(rt.scene()->number());
}

// Asking has an effect: a token found at the end is also stopped. A token without a follower is
// never finished.
bool finished(Runtime& rt, const BoardState& st, int k) {
  PathFollower* f = PathFollower::of(rt, st.tokens[static_cast<std::size_t>(k - 1)]);
  if (!f || f->waypoint_index != f->waypoint_count()) return false;
  f->move_allowed = false;
  return true;
}

bool pair_home(Runtime& rt, const BoardState& st, int pair) {
  // Pair 2 gives tokens 3 and 4. The second token is tested, and so stopped, only once the first
  // is finished.
  return finished(rt, st, 2 * pair - 1) && finished(rt, st, 2 * pair);
}

}  // namespace dicedare
