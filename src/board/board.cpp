#include "board/board.h"

#include <charconv>
#include <limits>
#include <utility>

#include "board/card_draw.h"
#include "board/path_follower.h"
#include "board/player_names.h"
#include "board/player_texts.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "cards/power_ups.h"
#include "platform/runtime.h"
#include "platform/script_ads.h"
#include "platform/services.h"
#include "platform/store.h"
#include "presentation/game_sounds.h"

namespace dicedare {

// The one list of object names and the slots they fill. Both lookup_names and on_start go through
// it, so the names a board reports and the ones it looks up cannot drift apart.
template <class Visit>
void Board::visit_lookups(const BoardRules& rules, BoardState& st, Visit&& visit) {
  const bool full = rules.features == Features::Full;
  const auto tokens = static_cast<std::size_t>(rules.tokens);
  // Slots count from 0 and names from 1: numbered("Player", 0, "MoveText") gives
  // "Player1MoveText".
  auto numbered = [](const char* before, std::size_t at, const char* after = "") {
    return before + std::to_string(at + 1) + after;
  };
  for (std::size_t k = 0; k < tokens; ++k)
    visit(numbered("Player", k, "MoveText"), st.turn_texts[k]);
  visit("cezaP", st.card_panel);
  visit("cbutton", st.confirm_button);
  if (rules.skip_button == SkipButton::Present) visit("hbutton", st.skip_button);
  for (std::size_t k = 0; k < tokens; ++k) visit(numbered("Player", k), st.tokens[k]);
  if (full) {
    for (std::size_t k = 0; k < tokens; ++k) visit(numbered("p", k, "tx"), st.winner_banners[k]);
    visit("naber", st.standard_mode_panel);
    visit("naber2", st.info_panel);
    visit("cezalarınpaneli", st.custom_dare_panel);
    visit("panelgıbı", st.confirm_backdrop);
    visit("tutorıal", st.tutorial_panel);
  }
  visit("Dice", st.dice);
  if (full) {
    visit("puanpanel", st.points_panel);
    // A pair of power-up cards for each player, each card with its use button.
    for (std::size_t j = 0; j < 2 * tokens; ++j) visit(numbered("s", j), st.power_up_cards[j]);
    // Two tokens give "use1" to "use4", four give "use1" to "use8". Player k owns numbers 2k - 1
    // and 2k, the same pairing that buy and use count with.
    for (std::size_t j = 0; j < 2 * tokens; ++j) visit(numbered("use", j), st.use_buttons[j]);
  }
  visit("winpanel", st.win_panel);
  for (std::size_t t = 0; t < static_cast<std::size_t>(rules.win_titles); ++t)
    visit(numbered("winpanel-title", t), st.win_titles[t]);
  visit("winpanel-points", st.win_points);
  visit("winpanel-nolives", st.win_refused);
  visit("PlayAgainButton", st.play_again_button);
  if (rules.keep_playing == KeepPlayingButton::Present)
    visit("KeepPlayingButton", st.keep_playing_button);
}

// Walks the list with a throwaway state, so the names can be had from the rules alone, without a
// scene or a running board.
std::vector<std::string> Board::lookup_names(const BoardRules& rules) {
  std::vector<std::string> names;
  BoardState scratch;
  visit_lookups(rules, scratch,
                [&](std::string name, ObjectRef&) { names.push_back(std::move(name)); });
  return names;
}

void Board::on_load() {
  if (full()) read_language();
}

void Board::on_start() {
  if (full()) load_interstitial();
  prepare_cues(runtime());
  BoardState& st = state();
  visit_lookups(rules_, st,
                [this](const std::string& name, ObjectRef& slot) { slot = find(name); });
  for (int k = 1; k <= rules_.tokens; ++k) stop_token(runtime(), st, k);

  // The first shown state; a board without one of these objects has an empty handle for it.
  show(st.standard_mode_panel);
  show(st.tutorial_panel);
  hide(st.info_panel);
  for (ObjectRef banner : st.winner_banners) hide(banner);
  hide(st.points_panel);
  for (ObjectRef card : st.power_up_cards) hide(card);
  for (ObjectRef button : st.use_buttons) hide(button);
  hide(st.custom_dare_panel);
  hide(st.card_panel);
  hide(st.confirm_button);
  hide(st.skip_button);
  hide_win_panel(runtime(), st);
  show_turn_of(1);
  // Every load is a new game; only the last card and roll carry over.
  st.start_squares = {0, 0, 0, 0};
  st.game_over = false;
  find_turn_marks(runtime(), st, rules_.tokens);
  undo_button_ = scene().find_any("UndoButton");
  custom_promo_ = scene().find_any("CustomPromo");
  forget_judgement();
  for (int k = 1; k <= 4; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const std::string typed =
        services().store && k <= rules_.tokens ? stored_player_name(*services().store, k) : "";
    typed_names_[at] = typed.empty() ? typed : isolated(typed);
    // The buy buttons of the points panel name their players as the panels do.
    if (k <= rules_.tokens)
      if (SceneObject* buy = get(scene().find_any("BuyP" + std::to_string(k))); buy && buy->label)
        buy->label->set(name_in_text(runtime(), st, k) + "  \u2212" +
                        std::to_string(power_up_price) + " \u2605");
  }
  // The labels that name players are written by the board, not from the label tables.
  refreshed_labels_.clear();
  for (int i : rules_.labels) {
    const auto at = static_cast<std::size_t>(i);
    const ObjectRef label = at < labels.size() ? labels[at] : ObjectRef{};
    bool named = false;
    for (std::size_t k = 0; k < 4; ++k)
      named =
          named || (!label.empty() && (label == st.turn_texts[k] || label == st.winner_banners[k]));
    for (std::size_t t = 0; t < 2; ++t)
      named = named || (!label.empty() && label == st.win_titles[t]);
    if (!named) refreshed_labels_.push_back(i);
  }
  begin_keeping();
}

void Board::update() {
  if (full()) {
    refresh_screen();
    follow_confirm_button();
  }
  for (int k = 1; k <= rules_.tokens; ++k) landing_check(k);
  check_finish();
  BoardState& st = state();
  arm_play_again(runtime(), st);
  expire_judgement();
  mark_turn(runtime(), st, rules_.tokens, rules_.turns == TurnPolicy::Pairs);
  if (full()) name_legend(runtime(), st, language_index);
  keep_game();
}

int Board::side_of(int k) const {
  // With pairs, whole-number division puts tokens 1 and 2 on side 1 and tokens 3 and 4 on side 2:
  // (2 + 1) / 2 is 1 and (3 + 1) / 2 is 2. Otherwise each token is its own side.
  return rules_.turns == TurnPolicy::Pairs ? (k + 1) / 2 : k;
}

// Shows the texts of one side and hides those of the others. confirm_dare reads which texts are
// shown to decide who is paid, so hiding or showing one elsewhere changes the scoring.
void Board::show_turn_of(int side) {
  BoardState& st = state();
  for (int k = 1; k <= rules_.tokens; ++k) {
    const ObjectRef text = st.turn_texts[static_cast<std::size_t>(k - 1)];
    if (side_of(k) == side)
      show(text);
    else
      hide(text);
  }
}

void Board::move_player(std::int32_t token) {
  move_token(runtime(), rules_, token);
}

void Board::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  if (rules_.turns == TurnPolicy::Pairs) {
    // The turn passes to the other pair, unless that pair is home: then this pair rolls again.
    const int pair = side_of(k);
    show_turn_of(home(3 - pair) ? pair : 3 - pair);
  } else {
    show_turn_of(k % rules_.tokens + 1);
  }
  hide(st.dice);
  hide(st.card_panel);
  show(st.confirm_button);
  show(st.skip_button);
  const auto at = static_cast<std::size_t>(k - 1);
  st.start_squares[at] = *w - 1;  // the square the token stands on
  st.drawer = k;
  draw_for_square(st.start_squares[at]);
  // The card waits for its judgement: from the keyboard, Done is the next thing to press.
  runtime().offer_key_focus(st.confirm_button);
}

void Board::check_finish() {
  BoardState& st = state();
  for (int k = 1; k <= rules_.tokens; ++k) {
    // A token that stays at the end comes through here again on later frames, so every step below
    // has to bear repeating.
    if (!finished(runtime(), st, k)) continue;
    const auto at = static_cast<std::size_t>(k - 1);
    // `continue` goes on to the next token without ending the game, while `break` leaves just the
    // switch and runs on into end_of_game.
    switch (rules_.finish) {
      case Finish::PairsComeHome:
        st.game_over = false;
        show_banner(at);  // the dice stays in play for the others
        continue;
      case Finish::FirstHomeWins:
        st.game_over = false;
        hide(st.dice);
        show_banner(at);
        break;
      case Finish::FirstHomeEndsRun:
        // Tested before game_over is set in the next line, so the celebration plays for the first
        // finish and not on each frame after it.
        if (!st.game_over) celebrate(runtime(), st.tokens[at]);
        st.game_over = true;
        break;
    }
    // Token 2 at the end takes the first two turn texts away, even after an earlier win.
    if (k == 2) {
      hide(st.turn_texts[0]);
      hide(st.turn_texts[1]);
    }
    end_of_game(k);
  }
  // One token home is not enough here: a pair arrives as a whole. home(pair) has to be true once
  // arrive has run, or the pair would be entered in order_ a second time on the next frame.
  if (rules_.finish == Finish::PairsComeHome)
    for (int pair = 1; pair <= 2; ++pair)
      if (pair_home(runtime(), st, pair) && !home(pair)) arrive(pair);
}

void Board::show_banner(std::size_t at) {
  const ObjectRef banner = state().winner_banners[at];
  // Read before the banner is shown; afterwards it would always be false, and without it the
  // celebration would start again on every frame.
  const bool first_frame = !shown(banner);
  show(banner);
  if (first_frame) celebrate(runtime(), banner);
}

void Board::end_of_game(int k) {
  // The first winner stays. Calls on later frames, or for a token that finishes later, leave the
  // panel as it is.
  if (winner_ != 0) return;
  winner_ = k;
  BoardState& st = state();
  // The game is over: no turn to announce and no card to judge.
  for (ObjectRef t : st.turn_texts) hide(t);
  put_card_away(runtime(), st);
  // A basic board keeps no points, so its panel gets an empty line.
  open_win_panel(runtime(), st, k, full() ? points_line(1, rules_.tokens) : std::string(),
                 KeepPlaying::NotOffered);
}

void Board::arrive(int pair) {
  order_[static_cast<std::size_t>(pairs_home_++)] = pair;
  BoardState& st = state();
  put_card_away(runtime(), st);
  const std::string p1 = points_line(1, 2);
  const std::string p2 = points_line(3, 4);
  if (pairs_home_ == 1) {
    show_turn_of(3 - pair);  // should the players keep playing, the other pair moves
    open_win_panel(runtime(), st, pair, p1 + "\n" + p2, KeepPlaying::Offered);
    return;
  }
  // Both pairs are home: the final order, and nobody is left to roll.
  for (ObjectRef t : st.turn_texts) hide(t);
  hide(st.dice);
  const bool first_won = order_[0] == 1;
  const tables::ProgramTexts& texts = composed_texts_of(language_index);
  // No-break spaces hold each place to its pair.
  open_win_panel(runtime(), st, 3,
                 std::string(texts.place1) + "\u00a0\u00a0" + (first_won ? p1 : p2) + "\n" +
                     std::string(texts.place2) + "\u00a0\u00a0" + (first_won ? p2 : p1),
                 KeepPlaying::NotOffered);
}

void Board::keep_playing() {
  BoardState& st = state();
  // Valid just between the two arrivals and while the panel is up. Before the first there is
  // nothing to resume, and after the second nobody is left to roll.
  if (pairs_home_ != 1 || !shown(st.win_panel)) return;
  hide_win_panel(runtime(), st);
  show_turn_of(order_[0] == 1 ? 2 : 1);
  // A landing hides the dice; if it is still hidden when play resumes, the other pair could not
  // roll.
  if (!shown(st.dice)) show(st.dice);
}

std::string Board::points_line(int first, int last) {
  std::string line;
  for (int k = first; k <= last; ++k) {
    if (!line.empty()) line += "   ";
    // Each player by the name on their panel (P1 .. P4 unless the players typed their own);
    // no-break spaces hold a name to its points: a wrapped line breaks only between players.
    line.append(name_in_text(runtime(), state(), k))
        .append("\u00a0\u2605\u00a0")
        .append(std::to_string(*points_of(k)));
  }
  return line;
}

// Turns a player's number into the counter that belongs to it, through a table of member pointers.
// Numbers outside the board give null, which buy relies on to turn them away.
std::int32_t* Board::points_of(int k) {
  return k >= 1 && k <= rules_.tokens ? &(this->*points_members[static_cast<std::size_t>(k - 1)])
                                      : nullptr;
}

std::span<const Credit> Board::credits() const {
  // With one pair home the other plays alone: its own turn texts stay up and it drew the card.
  if (pairs_home_ == 1) return rules_.credits_while_pair_home[order_[0] == 1 ? 0 : 1];
  // Used while no pair is home, after both are, and on boards that do not finish by pairs, where
  // pairs_home_ stays 0.
  return rules_.credits;
}

// The language counts on a full board alone; the basic decks have one.
void Board::draw(CardKind kind, std::int32_t language) {
  if (full())
    draw_full(kind, language);
  else
    draw_basic(kind);
}

void Board::draw_full(CardKind kind, std::int32_t language) {
  BoardState& st = state();
  st.last_draw_operation = card_operation(kind, language);
  if (kind != CardKind::Continue && !is_language(language)) return;
  if (kind == CardKind::Continue) {
    draw_fixed(runtime(), st, continue_card);
  } else {
    const TruthDareDecks& decks = *truth_dare_decks_of(language);
    const ShortCards& cards = short_cards_of(language);
    // A deck with nothing at the chosen level leaves the dare to the group.
    const std::string_view own = cards.choose_your_own;
    switch (kind) {
      case CardKind::Question: draw_random(runtime(), st, decks.question, own); break;
      case CardKind::Dare: draw_random(runtime(), st, decks.dare, own); break;
      case CardKind::Luck:
        draw_random(
            runtime(), st,
            rules_.luck == LuckDeck::FourPlayer ? cards.luck_four_player : cards.luck_two_player,
            own);
        break;
      case CardKind::Song: draw_fixed(runtime(), st, cards.song); break;
      case CardKind::ChooseYourOwn: draw_fixed(runtime(), st, cards.choose_your_own); break;
      case CardKind::None:
      case CardKind::Continue: break;
    }
  }
  // The continue card is the same in every language; its heading follows the board's.
  const std::int32_t heading = kind == CardKind::Continue ? language_index : language;
  // On a board of pairs the card belongs to the drawer and its partner.
  int owner = st.drawer, other = 0;
  if (rules_.turns == TurnPolicy::Pairs && owner >= 1 && owner <= 4) other = ((owner - 1) ^ 1) + 1;
  if (other != 0 && other < owner) std::swap(owner, other);
  head_card(runtime(), st, card_title(kind, heading), owner, other);
  play_cue(runtime(), Cue::Card);
}

void Board::draw_basic(CardKind kind) {
  BoardState& st = state();
  // The basic board's decks are Turkish, and so is the card that leaves the dare to the group.
  const std::string_view own = short_cards_of(2).choose_your_own;
  switch (kind) {
    case CardKind::Question: draw_random(runtime(), st, basic_exercise_deck, own); break;
    case CardKind::Dare: draw_random(runtime(), st, basic_dare_deck, own); break;
    case CardKind::Luck: draw_random(runtime(), st, basic_luck_deck, own); break;
    case CardKind::Song: draw_fixed(runtime(), st, basic_song_card); break;
    // Continue squares and the squares off the table give no card here.
    case CardKind::Continue:
    case CardKind::ChooseYourOwn:
    case CardKind::None: return;
  }
  st.last_draw_operation = card_kind_info(kind)->operation;
  // The board names its kinds in its legend; the plain Turkish names otherwise.
  const SceneObject* legend =
      get(scene().find_any(std::string("legend-") + card_kind_name(kind) + "-name"));
  const std::string title =
      legend && legend->label ? legend->label->text : std::string(card_title(kind, 2));
  head_card(runtime(), st, title, st.drawer);
  play_cue(runtime(), Cue::Card);
}

void Board::draw_for_square(std::int32_t location) {
  if (!full()) return draw_basic(square_card(location));
  // Entry 0 of the table is not a square, so valid locations run from 1 to the size less one. The
  // test for less than 1 comes first, because a negative number would turn into a huge one in the
  // cast.
  if (location < 1 || static_cast<std::size_t>(location) >= square_cards.size()) return;
  if (!is_language(language_index)) return;
  CardKind kind = square_card(location);
  // With "naber" hidden the board is in custom-dare mode: the group picks its own dares.
  if (!shown(state().standard_mode_panel) && (kind == CardKind::Question || kind == CardKind::Dare))
    kind = CardKind::ChooseYourOwn;
  draw_full(kind, language_index);
}

void Board::confirm_dare() {
  BoardState& st = state();
  // Only a card that is up for judging pays, and only once.
  const bool judging = shown(st.confirm_button);
  if (judging) remember_judgement();
  close_card(runtime(), st);
  play_cue(runtime(), Cue::Done);
  if (!judging) return;
  for (const Credit& c : credits()) {
    if (!shown(st.turn_texts[static_cast<std::size_t>(c.turn_text - 1)])) continue;
    // Saturate instead of wrapping to a negative count.
    std::int32_t& p = *points_of(c.token);
    p = p > std::numeric_limits<std::int32_t>::max() - dare_points
            ? std::numeric_limits<std::int32_t>::max()
            : p + dare_points;
  }
}

void Board::skip_dare() {
  BoardState& st = state();
  if (shown(st.confirm_button) || shown(st.skip_button)) remember_judgement();
  close_card(runtime(), st);
  play_cue(runtime(), Cue::NotDone);
}

void Board::start_again() {
  play_again(runtime(), services(), state());
}

// Brings back both answers to a card. On a board without a skip button its handle is empty.
void Board::show_confirm_button() {
  show(state().confirm_button);
  show(state().skip_button);
}

void Board::open_points_panel() {
  if (!shown(state().points_panel)) show(state().points_panel);
}
void Board::close_points_panel() {
  if (shown(state().points_panel)) hide(state().points_panel);
}
void Board::close_tutorial() {
  if (shown(state().tutorial_panel)) hide(state().tutorial_panel);
}
void Board::open_info_panel() {
  if (!shown(state().info_panel)) show(state().info_panel);
}
void Board::close_info_panel() {
  if (shown(state().info_panel)) hide(state().info_panel);
}
void Board::back_to_menu() {
  // Leaving is the players' choice: the game is over, not kept to go on with.
  left_ = true;
  if (Store* store = services().store; store && clear_saved_game(*store)) store->flush();
  runtime().request_load(0);
}
void Board::toggle_sound() {
  runtime().set_sound_paused(!runtime().sound_paused());
}

void Board::buy(int k) {
  std::int32_t* p = points_of(k);
  // A player number off the board and a purse below the price are both turned away before anything
  // is taken or shown.
  if (!p || *p < power_up_price) return;
  *p -= power_up_price;
  BoardState& st = state();
  // Slots count from 0: player 1 gets slots 0 and 1, player 2 gets slots 2 and 3, which are the
  // objects "s3" and "s4".
  const auto a = static_cast<std::size_t>(2 * k - 2), b = a + 1;
  show(st.power_up_cards[a]);
  show(st.power_up_cards[b]);
  show(st.use_buttons[a]);
  show(st.use_buttons[b]);
  play_cue(runtime(), Cue::PowerUp);
}

void Board::use(int j) {
  BoardState& st = state();
  const auto at = static_cast<std::size_t>(j - 1);
  if (shown(st.use_buttons[at])) remember_judgement();
  hide(st.power_up_cards[at]);
  hide(st.use_buttons[at]);
  show(st.card_panel);
  set_text(st.card_panel, j % 2 == 1 ? skip_card_text : pass_card_text);
  // Card j belongs to the points counter (j + 1) / 2, which is player (j + 1) / 2.
  head_card(runtime(), st, power_up_title(language_index), (j + 1) / 2);
  play_cue(runtime(), Cue::PowerUp);
}

void Board::remember_judgement() {
  BoardState& st = state();
  Judgement& j = judgement_;
  j.open = true;
  j.at = runtime().time();
  j.rolls = st.rolls;
  for (std::size_t k = 0; k < 4; ++k)
    j.points[k] = k < static_cast<std::size_t>(rules_.tokens) ? this->*points_members[k] : 0;
  j.shown.clear();
  auto keep = [&](ObjectRef r) {
    if (const SceneObject* o = get(r)) j.shown.emplace_back(r, o->own_shown);
  };
  keep(st.card_panel);
  keep(st.confirm_button);
  keep(st.skip_button);
  keep(st.dice);
  for (ObjectRef r : st.power_up_cards) keep(r);
  for (ObjectRef r : st.use_buttons) keep(r);
  const SceneObject* card = get(st.card_panel);
  j.card_text = card && card->label ? card->label->text : std::string();
  const SceneObject* header = get(st.card_header);
  j.header_text = header && header->label ? header->label->text : std::string();
  j.header_fill = header ? header->look.fill : Color{};
  if (SceneObject* o = get(undo_button_)) o->own_shown = true;
}

void Board::forget_judgement() {
  judgement_.open = false;
  if (SceneObject* o = get(undo_button_)) o->own_shown = false;
}

void Board::expire_judgement() {
  if (!judgement_.open) return;
  BoardState& st = state();
  // Only while nothing has happened since: no roll begun, no game ended, and a few seconds.
  if (runtime().time() - judgement_.at > undo_seconds || st.rolls != judgement_.rolls ||
      shown(st.win_panel))
    forget_judgement();
}

void Board::undo() {
  expire_judgement();
  if (!judgement_.open) return;
  BoardState& st = state();
  const Judgement& j = judgement_;
  for (std::size_t k = 0; k < static_cast<std::size_t>(rules_.tokens); ++k)
    this->*points_members[k] = j.points[k];
  for (const auto& [r, on] : j.shown)
    if (SceneObject* o = get(r)) o->own_shown = on;
  if (SceneObject* card = get(st.card_panel); card && card->label) card->label->set(j.card_text);
  if (SceneObject* header = get(st.card_header); header && header->label) {
    header->label->set(j.header_text);
    header->look.fill = j.header_fill;
  }
  forget_judgement();
  // The card is up for judging again: from the keyboard, Done is next.
  if (shown(st.confirm_button)) runtime().offer_key_focus(st.confirm_button);
}

void Board::choose(int n) {
  // n counts from 1 up to the number of input fields. When the field's object is gone or takes no
  // input, the label is emptied instead of keeping an earlier dare.
  const SceneObject* field = get(custom_dare_inputs[static_cast<std::size_t>(n - 1)]);
  set_text(chosen_dare_label,
           field && field->input ? std::string_view(field->input->text) : std::string_view());
}

void Board::open_custom_dares() {
  BoardState& st = state();
  if (!shown(st.custom_dare_panel)) show(st.custom_dare_panel);
  // The list takes the place of what invited the players to open it, controls included.
  if (shown(custom_promo_)) hide(custom_promo_);
  if (shown(st.standard_mode_panel)) hide(st.standard_mode_panel);
  if (shown(st.info_panel)) hide(st.info_panel);
}

void Board::load_interstitial() {
  interstitial.load(*this, interstitial_unit);
}
void Board::on_interstitial_closed() {
  load_interstitial();
}
void Board::show_interstitial() {
  interstitial.show();
}

void Board::refresh_screen() {
  set_image(language_button, current_icon());
  for (std::size_t at = 0; at < static_cast<std::size_t>(rules_.tokens); ++at) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, this->*points_members[at]);
    (void)ec;
    set_text(this->*points_label_members[at],
             std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  refresh_labels(refreshed_labels_);
  write_player_texts();
}

std::string_view Board::sentence_name(int k, const tables::ProgramTexts& texts) {
  const std::string& typed = typed_names_[static_cast<std::size_t>(k - 1)];
  if (!typed.empty()) return typed;
  compose(name_, texts.player, k);
  return name_;
}

int Board::place_of(int pair) const {
  if (pairs_home_ > 0 && order_[0] == pair) return 1;
  if (pairs_home_ > 1 && order_[1] == pair) return 2;
  return pairs_home_ + 1;
}

void Board::write_player_texts() {
  // With no language chosen the scene's texts stay.
  if (!is_language(language_index)) return;
  BoardState& st = state();
  const tables::ProgramTexts& texts = composed_texts_of(language_index);
  const bool pairs = rules_.turns == TurnPolicy::Pairs;
  // While a card is open the turn texts already show who comes next: they say so.
  const bool card_open = shown(st.confirm_button);
  for (int k = 1; k <= rules_.tokens; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const bool named = !typed_names_[at].empty();
    if (card_open) {
      compose(text_, texts.next_named, k, sentence_name(k, texts));
    } else if (named) {
      compose(text_, pairs ? texts.turn_named : texts.roll_named, k, typed_names_[at]);
    } else {
      compose(text_, pairs ? texts.your_turn : texts.roll, k);
    }
    set_text(st.turn_texts[at], text_);
    if (pairs) {
      // A finished token shows its pair's place, not a win of its own.
      text_.assign(place_of(side_of(k)) == 1 ? texts.place1 : texts.place2);
      text_.append(" ").append(sentence_name(k, texts));
    } else if (named) {
      compose(text_, texts.wins_named, k, typed_names_[at]);
    } else {
      compose(text_, texts.wins, k);
    }
    set_text(st.winner_banners[at], text_);
  }
  for (int t = 1; t <= 2; ++t) {
    const ObjectRef title = st.win_titles[static_cast<std::size_t>(t - 1)];
    if (!pairs) {
      if (!typed_names_[static_cast<std::size_t>(t - 1)].empty())
        compose(text_, texts.wins_named, t, typed_names_[static_cast<std::size_t>(t - 1)]);
      else
        compose(text_, texts.wins, t);
      set_text(title, text_);
      continue;
    }
    const int a = 2 * t - 1, b = 2 * t;
    if (typed_names_[static_cast<std::size_t>(a - 1)].empty() &&
        typed_names_[static_cast<std::size_t>(b - 1)].empty()) {
      set_text(title, t == 1 ? texts.team1_wins : texts.team2_wins);
      continue;
    }
    other_.assign(sentence_name(a, texts));
    compose(text_, texts.pair_wins_named, t, other_, sentence_name(b, texts));
    set_text(title, text_);
  }
}

void Board::follow_confirm_button() {
  BoardState& st = state();
  // The backdrop copies the state of the button, so code that shows or hides the button need not
  // care about it.
  if (shown(st.confirm_button)) show(st.confirm_backdrop);
  if (!shown(st.confirm_button)) hide(st.confirm_backdrop);
}

// Adds every field that was left unset to the report instead of stopping at the first one.
void Board::check(CheckReport& r) const {
  check_language(rules_.label_table_length, r);
  for (std::size_t n = 0; n < custom_dare_inputs.size(); ++n)
    if (custom_dare_inputs[n].empty())
      r.errors.push_back("ceza" + std::to_string(n + 1) +
                         ", a custom-dare input field, is not set");
  if (chosen_dare_label.empty()) r.errors.push_back("kendı, the chosen-dare label, is not set");
  bool labels_set = true;
  for (std::size_t at = 0; at < static_cast<std::size_t>(rules_.tokens); ++at)
    if ((this->*points_label_members[at]).empty()) labels_set = false;
  if (!labels_set) {
    // One message covers all the labels: two names are joined as "first and second", a longer list
    // as "first to last". The list must not be empty, since its front and back are read.
    const auto& names = rules_.points_label_fields;
    r.errors.push_back(std::string(names.front()) + (names.size() == 2 ? " and " : " to ") +
                       std::string(names.back()) + ", the points labels, must be set");
  }
}

}  // namespace dicedare
