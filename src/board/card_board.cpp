/*
 * Turns a token's landing into a card, pays points for a confirmed card and sells power-up cards
 * for those points. A landing goes from draw_for_square through draw and show_drawn to one of the
 * two drawing functions. Visibility in the shared BoardState doubles as game state: the
 * standard-mode panel decides which cards squares deal, and the confirm button whether a card
 * still pays. start_card_board has to run first, because it fills the object handles the other
 * methods work through.
 */
#include "board/card_board.h"

#include <charconv>
#include <limits>
#include <utility>

#include "board/card_draw.h"
#include "board/path_follower.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "platform/script_ads.h"
#include "platform/services.h"
#include "presentation/game_sounds.h"

namespace dicedare {

// The operation is recorded before the language check, so last_draw_operation also names a request
// that was refused. Only the continue card passes with an unknown language.
void CardBoard::draw(CardKind kind, std::int32_t language) {
  BoardState& st = state();
  st.last_draw_operation = card_operation(kind, language);
  if (kind != CardKind::Continue && !is_language(language)) return;
  show_drawn(kind, language);
  // The continue card is the same in every language; its heading follows the board's.
  const std::int32_t heading = kind == CardKind::Continue ? language_index : language;
  // The lower token of a pair comes first, whichever of the two drew: drawer 4 with partner 3
  // gives owner 3, other 4. Partner 0 leaves the drawer alone.
  int owner = st.drawer, other = partner(st.drawer);
  if (other != 0 && other < owner) std::swap(owner, other);
  head_card(runtime(), st, card_title(kind, heading), owner, other);
  play_cue(runtime(), Cue::Card);
}

void CardBoard::show_drawn(CardKind kind, std::int32_t language) {
  // This must precede the deck lookup: draw lets the continue card through with an unchecked
  // language, and the next line dereferences the lookup's result.
  if (kind == CardKind::Continue) return fixed_draw(continue_card);
  const TruthDareDecks& decks = *truth_dare_decks_of(language);
  const ShortCards& cards = short_cards_of(language);
  switch (kind) {
    case CardKind::Question: return random_draw(decks.question);
    case CardKind::Dare: return random_draw(decks.dare);
    case CardKind::Luck:
      return random_draw(four_player_luck() ? cards.luck_four_player : cards.luck_two_player);
    case CardKind::Song: return fixed_draw(cards.song);
    case CardKind::ChooseYourOwn: return fixed_draw(cards.choose_your_own);
    case CardKind::None:
    case CardKind::Continue: return;
  }
}

void CardBoard::random_draw(Deck deck) {
  draw_random(runtime(), state(), deck);
}

void CardBoard::fixed_draw(std::string_view text) {
  draw_fixed(runtime(), state(), text);
}

void CardBoard::set_card_text(std::string_view text) {
  set_text(state().card_panel, text);
}

// Squares outside 1 to 28 draw nothing and leave the panel as it is, so a landing passed on as
// square 0 gets no card.
void CardBoard::draw_for_square(std::int32_t location) {
  if (location < 1 || location > 28) return;
  if (!is_language(language_index)) return;
  CardKind kind = square_card(location);
  // With "naber" hidden the board is in custom-dare mode: the group picks its own dares.
  if (!shown(state().standard_mode_panel) && (kind == CardKind::Question || kind == CardKind::Dare))
    kind = CardKind::ChooseYourOwn;
  draw(kind, language_index);
}

// One card can pay several counters, one for each credit whose turn text is showing. On the
// four-player board with no pair home, texts 3 and 4 showing raise points2 and points1 by
// dare_points each.
void CardBoard::confirm_dare() {
  BoardState& st = state();
  // Only a card that is up for judging pays, and only once.
  const bool judging = shown(st.confirm_button);
  close_card(runtime(), st);
  play_cue(runtime(), Cue::Done);
  if (!judging) return;
  // The turn texts already name the next player, so the one they do not name drew the card.
  for (const Credit& c : credits()) {
    if (!shown(st.turn_texts[static_cast<std::size_t>(c.turn_text - 1)])) continue;
    // Saturate instead of wrapping to a negative count.
    std::int32_t& p = *c.points;
    // Subtracting from the maximum keeps the test itself from overflowing, which adding first
    // could do near the limit.
    p = p > std::numeric_limits<std::int32_t>::max() - dare_points
            ? std::numeric_limits<std::int32_t>::max()
            : p + dare_points;
  }
}

void CardBoard::skip_dare() {
  close_card(runtime(), state());
  play_cue(runtime(), Cue::NotDone);
}

void CardBoard::start_again() {
  play_again(runtime(), services(), state());
}

std::string CardBoard::points_line(
    std::initializer_list<std::pair<std::string_view, std::int32_t>> players) {
  std::string line;
  for (const auto& [name, points] : players) {
    if (!line.empty()) line += "   ";
    // No-break spaces hold a name to its points: a wrapped line breaks only between players.
    line.append(name).append("\u00a0\u2605\u00a0").append(std::to_string(points));
  }
  return line;
}

void CardBoard::show_confirm_button() {
  show(state().confirm_button);
  if (has_skip_button()) show(state().skip_button);
}

void CardBoard::open_points_panel() {
  if (!shown(state().points_panel)) show(state().points_panel);
}
void CardBoard::close_points_panel() {
  if (shown(state().points_panel)) hide(state().points_panel);
}
void CardBoard::close_tutorial() {
  if (shown(state().tutorial_panel)) hide(state().tutorial_panel);
}
void CardBoard::open_info_panel() {
  if (!shown(state().info_panel)) show(state().info_panel);
}
void CardBoard::close_info_panel() {
  if (shown(state().info_panel)) hide(state().info_panel);
}
void CardBoard::back_to_menu() {
  runtime().request_load(0);
}
void CardBoard::toggle_sound() {
  runtime().set_sound_paused(!runtime().sound_paused());
}

// Player k owns the cards at indexes 2k - 2 and 2k - 1: player 3 gets indexes 4 and 5, the objects
// s5 and s6. An unknown player or a balance below the price changes nothing; a balance equal to
// the price is enough.
void CardBoard::buy(int k) {
  std::int32_t* p = points_of(k);
  if (!p || *p < power_up_price) return;
  *p -= power_up_price;
  BoardState& st = state();
  const auto a = static_cast<std::size_t>(2 * k - 2), b = a + 1;
  show(st.power_up_cards[a]);
  show(st.power_up_cards[b]);
  show(st.use_buttons[a]);
  show(st.use_buttons[b]);
  play_cue(runtime(), Cue::PowerUp);
}

// j must be a valid 1-based card number. Odd cards show the skip text and even ones the pass text:
// j = 6 hides index 5, shows the pass text and is headed for player 3.
void CardBoard::use(int j) {
  BoardState& st = state();
  const auto at = static_cast<std::size_t>(j - 1);
  hide(st.power_up_cards[at]);
  hide(st.use_buttons[at]);
  show(st.card_panel);
  set_card_text(j % 2 == 1 ? skip_card_text : pass_card_text);
  // Card j belongs to the points counter (j + 1) / 2, which is player (j + 1) / 2.
  head_card(runtime(), st, power_up_title(language_index), (j + 1) / 2);
  play_cue(runtime(), Cue::PowerUp);
}

// n must be 1 to 10. A field that does not resolve, or has no input part, clears the label instead
// of leaving an older dare there.
void CardBoard::choose(int n) {
  const SceneObject* field = get(custom_dare_inputs[static_cast<std::size_t>(n - 1)]);
  set_text(chosen_dare_label,
           field && field->input ? std::string_view(field->input->text) : std::string_view());
}

// Hiding the standard-mode panel is the actual switch: draw_for_square reads its visibility and
// from then on turns question and dare squares into choose-your-own cards.
void CardBoard::open_custom_dares() {
  BoardState& st = state();
  if (!shown(st.custom_dare_panel)) show(st.custom_dare_panel);
  if (shown(st.standard_mode_panel)) hide(st.standard_mode_panel);
  if (shown(st.info_panel)) hide(st.info_panel);
}

void CardBoard::load_interstitial() {
  interstitial =
      request_interstitial(*this, interstitial_unit, [this] { on_interstitial_closed(); });
}
void CardBoard::on_interstitial_closed() {
  load_interstitial();
}
void CardBoard::show_interstitial() {
  if (interstitial) interstitial->show();
}

// Lookups come first because every later step uses the handles. Both counts must fit the arrays in
// BoardState. The skip button's handle is left to the board.
void CardBoard::start_card_board(std::size_t players, std::size_t power_cards, int win_titles,
                                 KeepPlayingButton keep_playing) {
  load_interstitial();
  BoardState& st = state();
  for (std::size_t k = 0; k < players; ++k) {
    const std::string number = std::to_string(k + 1);
    st.turn_texts[k] = find("Player" + number + "MoveText");
    st.tokens[k] = find("Player" + number);
    st.winner_banners[k] = find("p" + number + "tx");
  }
  st.card_panel = find("cezaP");
  st.confirm_button = find("cbutton");
  st.standard_mode_panel = find("naber");
  st.info_panel = find("naber2");
  st.custom_dare_panel = find("cezalarınpaneli");
  st.confirm_backdrop = find("panelgıbı");
  st.tutorial_panel = find("tutorıal");
  st.dice = find("Dice");
  st.points_panel = find("puanpanel");
  for (std::size_t j = 0; j < power_cards; ++j) {
    st.power_up_cards[j] = find("s" + std::to_string(j + 1));
    st.use_buttons[j] = find("use" + std::to_string(j + 1));
  }
  find_win_panel([this](const std::string& n) { return find(n); }, st, win_titles, keep_playing);

  for (int k = 1; k <= static_cast<int>(players); ++k) stop_token(runtime(), st, k);

  show(st.standard_mode_panel);
  show(st.tutorial_panel);
  hide(st.info_panel);
  for (std::size_t k = 0; k < players; ++k) hide(st.winner_banners[k]);
  hide(st.points_panel);
  for (std::size_t j = 0; j < power_cards; ++j) {
    hide(st.power_up_cards[j]);
    hide(st.use_buttons[j]);
  }
  hide(st.custom_dare_panel);
  hide(st.card_panel);
  hide(st.confirm_button);
  hide_win_panel(runtime(), st);
  for (std::size_t k = 0; k < players; ++k) st.start_squares[k] = 0;
}

void CardBoard::refresh_screen() {
  set_image(language_button, current_icon());
  for (const PointsLabel& pl : points_labels()) {
    char buf[16];
    // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer is always large
    // enough and the error code can be ignored.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *pl.points);
    (void)ec;
    set_text(pl.label, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  refresh_labels(label_indexes());
}

// The backdrop is derived from the button on each call, so code that shows or hides the button
// need not touch it.
void CardBoard::follow_confirm_button() {
  BoardState& st = state();
  if (shown(st.confirm_button)) show(st.confirm_backdrop);
  if (!shown(st.confirm_button)) hide(st.confirm_backdrop);
}

void CardBoard::check_board(const CardBoard& board, std::size_t label_length, CheckReport& r) {
  board.check_language(label_length, r);
  for (std::size_t n = 0; n < board.custom_dare_inputs.size(); ++n)
    if (board.custom_dare_inputs[n].empty())
      r.errors.push_back("ceza" + std::to_string(n + 1) +
                         ", a custom-dare input field, is not set");
  if (board.chosen_dare_label.empty())
    r.errors.push_back("kendı, the chosen-dare label, is not set");
}

}  // namespace dicedare
