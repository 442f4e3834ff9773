// How a board keeps its game in the store and goes on with it (board/saved_game.h).

#include <utility>

#include "board/board.h"
#include "board/dice.h"
#include "board/path_follower.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/utf8.h"

namespace dicedare {

namespace {
// Typing a dare writes each change; the store is made durable once the typing pauses.
constexpr double flush_after_seconds = 0.5;
}  // namespace

// Builds two lists that run in step: the name at an index belongs to the object at the same index.
// capture() fills the shown flags in this order and go_on() hands them out by it, while the names
// become keys in the stored text. A name added, dropped or changed here makes read_saved_game()
// refuse games stored under the old set.
void Board::find_kept_flags() {
  BoardState& st = state();
  kept_names_.clear();
  kept_flags_.clear();
  auto keep = [this](std::string name, ObjectRef r) {
    kept_names_.push_back(std::move(name));
    kept_flags_.push_back(r);
  };
  // What the turn, the card and the players' choices show; the banners and the win panel
  // follow from the tokens by themselves.
  for (std::size_t k = 0; k < static_cast<std::size_t>(rules_.tokens); ++k)
    keep("Player" + std::to_string(k + 1) + "MoveText", st.turn_texts[k]);
  keep("cezaP", st.card_panel);
  keep("cbutton", st.confirm_button);
  if (rules_.skip_button == SkipButton::Present) keep("hbutton", st.skip_button);
  keep("Dice", st.dice);
  keep("naber", st.standard_mode_panel);
  keep("naber2", st.info_panel);
  keep("cezalarınpaneli", st.custom_dare_panel);
  if (!custom_promo_.empty()) keep("CustomPromo", custom_promo_);
  keep("tutorıal", st.tutorial_panel);
  keep("puanpanel", st.points_panel);
  // Two cards for each token: a board of two tokens names s1 to s4 and use1 to use4, one of four
  // goes up to s8 and use8.
  for (std::size_t j = 0; j < 2 * static_cast<std::size_t>(rules_.tokens); ++j) {
    keep("s" + std::to_string(j + 1), st.power_up_cards[j]);
    keep("use" + std::to_string(j + 1), st.use_buttons[j]);
  }
}

// Takes the first Dice among the object's scripts. Null when the object or the script is missing,
// which capture() answers with turn 1 and keep_game() by not waiting for a roll.
Dice* Board::dice() const {
  const SceneObject* o = get(state().dice);
  if (!o) return nullptr;
  for (Script* s : o->scripts)
    if (auto* d = dynamic_cast<Dice*>(s)) return d;
  return nullptr;
}

void Board::begin_keeping() {
  if (!full()) return;
  find_kept_flags();
  // Read before the board goes on, as the mark keep_game() compares against to tell whether anyone
  // has rolled since.
  rolls_at_start_ = state().rolls;
  GoOnRequest& request = runtime().shared<GoOnRequest>();
  const bool go_on_now = request.scene != 0 && request.scene == scene().number();
  // The request is used up by this load, whichever board it names; left standing, it would make a
  // later new game on that board go on with the old one.
  request.scene = 0;
  if (go_on_now) return go_on();
  // Any other load of a board is a new game: the one kept before is over.
  Store* store = services().store;
  if (store && clear_saved_game(*store)) store->flush();
}

// Overwrites every field of `g` and reuses its storage, as keep_game() passes the same object each
// time. A missing object gives a plain value rather than a stale one: waypoint 0, a hidden flag,
// an empty text.
void Board::capture(SavedGame& g) const {
  BoardState& st = state();
  const auto tokens = static_cast<std::size_t>(rules_.tokens);
  g.scene = scene().number();
  g.tokens.resize(tokens);
  g.points.resize(tokens);
  for (std::size_t k = 0; k < tokens; ++k) {
    const PathFollower* f = PathFollower::of(runtime(), st.tokens[k]);
    g.tokens[k] = {f ? f->waypoint_index : 0, st.start_squares[k]};
    g.points[k] = this->*points_members[k];
  }
  const Dice* d = dice();
  g.turn = d ? d->turn : 1;
  g.roll = st.last_roll;
  g.drawer = st.drawer;
  g.shown.resize(kept_flags_.size());
  for (std::size_t at = 0; at < kept_flags_.size(); ++at) {
    const SceneObject* o = get(kept_flags_[at]);
    g.shown[at] = o && o->own_shown ? 1 : 0;
  }
  const SceneObject* card = get(st.card_panel);
  g.card_text.assign(card && card->label ? card->label->text : std::string_view());
  const SceneObject* header = get(st.card_header);
  g.card_header.assign(header && header->label ? header->label->text : std::string_view());
  g.card_fill = header ? header->look.fill : Color{};
  for (std::size_t n = 0; n < g.dares.size(); ++n) {
    const SceneObject* field = get(custom_dare_inputs[n]);
    g.dares[n].assign(field && field->input ? field->input->text : std::string_view());
  }
  const SceneObject* chosen = get(chosen_dare_label);
  g.chosen_dare.assign(chosen && chosen->label ? chosen->label->text : std::string_view());
}

void Board::keep_game() {
  Store* store = services().store;
  if (!full() || !store || left_) return;
  BoardState& st = state();
  // Where pairs come home, the first pair home leaves the other playing, so the game ends at two;
  // elsewhere a winner ends it.
  const bool over = rules_.finish == Finish::PairsComeHome ? pairs_home_ == 2 : winner_ != 0;
  if (over) {
    // A finished game is not offered again.
    if (keeping_ && clear_saved_game(*store)) store->flush();
    keeping_ = false;
    return;
  }
  if (unflushed_) {
    const double waited = runtime().time() - changed_at_;
    if (waited >= flush_after_seconds) {
      store->flush();
      unflushed_ = false;
    } else {
      wake_in(flush_after_seconds - waited);  // a still screen draws no frame to flush in
    }
  }
  // Mid-roll and mid-walk the board is between two states: the one before stays kept.
  for (int k = 1; k <= rules_.tokens; ++k)
    if (walking(runtime(), st, k)) return;
  if (const Dice* d = dice(); d && !d->roll_allowed) return;
  capture(now_);
  if (!keeping_) {
    // A board nobody has played on yet is no game to go on with.
    bool typed = false;
    for (const std::string& dare : now_.dares) typed = typed || !dare.empty();
    // Empty dare fields and no new roll leave the store alone. Once true, this is not asked again,
    // so emptying a typed dare does not stop the keeping.
    keeping_ = st.rolls != rolls_at_start_ || typed;
    if (!keeping_) return;
  }
  if (now_ == kept_) return;
  // Whether only the dares' texts changed: typing, which is flushed once it pauses.
  std::swap(now_.dares, kept_.dares);
  const bool typing = now_ == kept_;
  std::swap(now_.dares, kept_.dares);
  kept_ = now_;
  write_saved_game(*store, kept_, kept_names_);
  if (typing) {
    unflushed_ = true;
    changed_at_ = runtime().time();
    wake_in(flush_after_seconds);
    return;
  }
  store->flush();
  unflushed_ = false;
}

// Checks the saved game against this board before changing the board, so a refused one leaves the
// new game as it was loaded. The checks run while `problem` is empty, which keeps the first reason
// found.
void Board::go_on() {
  Store* store = services().store;
  if (!store) return;
  std::string problem;
  std::optional<SavedGame> saved = read_saved_game(*store, kept_names_, problem);
  BoardState& st = state();
  const auto tokens = static_cast<std::size_t>(rules_.tokens);
  if (saved && problem.empty()) {
    const std::string board = " this board has " + std::to_string(tokens);
    if (saved->scene != scene().number()) problem = "it is a game of another board";
    // The loop below indexes the saved tokens by this board's count, so the counts must agree
    // first.
    if (problem.empty() && saved->tokens.size() != tokens)
      problem = "it has " + std::to_string(saved->tokens.size()) + " tokens;" + board;
    for (std::size_t k = 0; problem.empty() && k < tokens; ++k) {
      const PathFollower* f = PathFollower::of(runtime(), st.tokens[k]);
      const std::int32_t count = f ? f->waypoint_count() : 0;
      // The waypoint may equal the count, the start may not: with 30 squares a token on the last
      // one has waypoint 30 and start 29. Without waypoints both must be 0.
      if (saved->tokens[k].waypoint > count || saved->tokens[k].start >= std::max(count, 1))
        problem = "token " + std::to_string(k + 1) + " stands beyond the last square";
    }
    // The reader lets -1 to 4 through for either board; a turn of 2 passes there and is refused
    // here unless turns rotate.
    if (problem.empty() && rules_.turns != TurnPolicy::Rotate && saved->turn != 1 &&
        saved->turn != -1)
      problem = "its turn is " + std::to_string(saved->turn) + ", neither 1 nor -1";
    if (problem.empty() && saved->drawer > rules_.tokens)
      problem = "its card was drawn by player " + std::to_string(saved->drawer) + ";" + board +
                " players";
    for (std::size_t n = 0; problem.empty() && n < saved->dares.size(); ++n) {
      const SceneObject* field = get(custom_dare_inputs[n]);
      if (field && field->input && utf8_length(saved->dares[n]) > field->input->max_chars)
        problem = "dare " + std::to_string(n + 1) + " is longer than its field takes";
    }
  }
  if (!saved || !problem.empty()) {
    if (!problem.empty() && services().warn)
      services().warn("the saved game cannot be gone on with (" + problem + "): a new game begins");
    if (clear_saved_game(*store)) store->flush();
    return;
  }
  for (std::size_t k = 0; k < tokens; ++k) {
    // Also keeps on_start() from moving the token to the waypoint it heads for: with waypoint 5
    // saved, it stands on index 4.
    if (PathFollower* f = PathFollower::of(runtime(), st.tokens[k]))
      f->stand_before(saved->tokens[k].waypoint);
    st.start_squares[k] = saved->tokens[k].start;
    this->*points_members[k] = saved->points[k];
  }
  if (Dice* d = dice()) d->turn = saved->turn;
  st.last_roll = saved->roll;
  st.drawer = saved->drawer;
  for (std::size_t at = 0; at < kept_flags_.size(); ++at)
    if (SceneObject* o = get(kept_flags_[at])) o->own_shown = saved->shown[at] != 0;
  set_text(st.card_panel, saved->card_text);
  if (SceneObject* header = get(st.card_header); header && header->label) {
    header->label->set(saved->card_header);
    header->look.fill = saved->card_fill;
  }
  for (std::size_t n = 0; n < saved->dares.size(); ++n)
    if (SceneObject* field = get(custom_dare_inputs[n]); field && field->input) {
      field->input->text = saved->dares[n];
      field->input->caret = field->input->text.size();
    }
  set_text(chosen_dare_label, saved->chosen_dare);
  // Last use of `saved`, which is moved from here. With this as the kept game, a keep_game() that
  // finds nothing changed writes nothing.
  kept_ = std::move(*saved);
  // The roll count is not restored, so the game is marked as played on here rather than left to
  // keep_game().
  keeping_ = true;
  // A card waiting for its judgement waits again: from the keyboard, Done is next.
  if (shown(st.confirm_button)) runtime().offer_key_focus(st.confirm_button);
}

}  // namespace dicedare
