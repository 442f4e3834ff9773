/*
 * Draws the card for a landing square, lets the players judge it and keeps the points and
 * power-ups moving. movePlayerTo turns a square into a card kind and passes it to draw, which
 * records the operation, shows the text and heads the card; butıs or butısh then closes it, and
 * butıs may pay points. What is on screen is also game state here: visible turn texts and buttons
 * decide who is paid. Derived boards supply that state, the point counters and the luck deck
 * through virtual methods.
 */
#include "cards/card_board.h"

#include <charconv>
#include <limits>
#include <utility>

#include "board/follow_the_path.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "cards/draw.h"
#include "menu/advertising.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "presentation/game_sounds.h"

namespace dicedare {

void CardBoard::draw(CardKind kind, std::int32_t language) {
  BoardState& st = state();
  st.lastDraw = card_operation(kind, language);
  // show_drawn uses the language as an array index without a check, so a bad one must stop here.
  // The continue card passes because it returns before the indexing.
  if (kind != CardKind::Continue && !is_language(language)) return;
  show_drawn(kind, language);
  // The continue card is the same in every language; its heading follows the board's.
  const std::int32_t heading = kind == CardKind::Continue ? dildegeri : language;
  // The lower number of a pair goes first: if the partner of 4 is 3, the card is headed for 3 and
  // 4. A partner of 0 means none, and without the test for it 0 would become the owner.
  int owner = st.drawer, other = partner(st.drawer);
  if (other != 0 && other < owner) std::swap(owner, other);
  head_card(runtime(), st, card_title(kind, heading), owner, other);
  play_cue(runtime(), Cue::Card);
}

void CardBoard::show_drawn(CardKind kind, std::int32_t language) {
  if (kind == CardKind::Continue) return fixed_draw(continue_card);
  const auto at = static_cast<std::size_t>(language);
  const TruthDareDecks& decks = *truth_dare_decks[at];
  const ShortCards& cards = short_cards[at];
  switch (kind) {
    case CardKind::Question: return random_draw(decks.question);
    case CardKind::Dare: return random_draw(decks.dare);
    case CardKind::Luck:
      return random_draw(four_player_luck() ? cards.luck_four_player : cards.luck_two_player);
    case CardKind::Song: return fixed_draw(cards.song);
    case CardKind::ChooseYourOwn: return fixed_draw(cards.choose_your_own);
    default: return;
  }
}

void CardBoard::random_draw(Deck deck) {
  draw_random(runtime(), state(), deck);
}

void CardBoard::fixed_draw(std::string_view text) {
  draw_fixed(runtime(), state(), text);
}

void CardBoard::set_card_text(std::string_view text) {
  set_text(state().cezaGoster, text);
}

void CardBoard::movePlayerTo(std::int32_t location) {
  if (location < 1 || location > 28) return;
  if (!is_language(dildegeri)) return;
  // Hiding nbr in open_custom_dares is what switches questions and dares to the players' own;
  // luck, song and continue squares keep their cards.
  CardKind kind = square_card(location);
  // With "naber" hidden the board is in custom-dare mode: the group picks its own dares.
  if (!shown(state().nbr) && (kind == CardKind::Question || kind == CardKind::Dare))
    kind = CardKind::ChooseYourOwn;
  draw(kind, dildegeri);
}

void CardBoard::butıs() {
  BoardState& st = state();
  // Only a card that is up for judging pays, and only once.
  const bool judging = shown(st.buttonAc);
  // The button was checked first because closing the card takes the buttons away; checked
  // afterwards, no press would pay.
  close_card(runtime(), st);
  play_cue(runtime(), Cue::Done);
  if (!judging) return;
  // The turn texts already name the next player, so the one they do not name drew the card.
  for (const Credit& c : credits()) {
    if (!shown(st.moveText[static_cast<std::size_t>(c.moveText - 1)])) continue;
    // Saturate instead of wrapping to a negative count.
    std::int32_t& p = *c.points;
    // The comparison subtracts from the maximum, as adding first could overflow. If a dare paid
    // 10, a count of 2147483640 would exceed 2147483637 and become 2147483647.
    p = p > std::numeric_limits<std::int32_t>::max() - dare_points
            ? std::numeric_limits<std::int32_t>::max()
            : p + dare_points;
  }
}

void CardBoard::butısh() {
  close_card(runtime(), state());
  play_cue(runtime(), Cue::NotDone);
}

void CardBoard::tekrar() {
  play_again(runtime(), services(), state());
}

// Joins the players in list order: Ann with 3 and Bob with 5 give "Ann ★ 3   Bob ★ 5", where the
// three plain spaces are the place to wrap.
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

void CardBoard::button() {
  show(state().buttonAc);
  if (has_skip_button()) show(state().h);
}

void CardBoard::puanac() {
  if (!shown(state().puanpanel)) show(state().puanpanel);
}
void CardBoard::puankapa() {
  if (shown(state().puanpanel)) hide(state().puanpanel);
}
void CardBoard::tutkapa() {
  if (shown(state().tutorıal)) hide(state().tutorıal);
}
void CardBoard::nbrac() {
  if (!shown(state().nbr2)) show(state().nbr2);
}
void CardBoard::cıknbrr2() {
  if (shown(state().nbr2)) hide(state().nbr2);
}
void CardBoard::gecıs() {
  runtime().request_load(0);
}
void CardBoard::mute() {
  runtime().set_sound_paused(!runtime().sound_paused());
}

void CardBoard::buy(int k) {
  std::int32_t* p = points_of(k);
  // An unknown player or too few points changes nothing; a count equal to the price is enough and
  // leaves 0.
  if (!p || *p < power_up_price) return;
  *p -= power_up_price;
  BoardState& st = state();
  // Player k owns two neighbouring slots: k = 1 gives 0 and 1, k = 2 gives 2 and 3. use relies on
  // the same layout.
  const auto a = static_cast<std::size_t>(2 * k - 2), b = a + 1;
  show(st.card[a]);
  show(st.card[b]);
  show(st.use[a]);
  show(st.use[b]);
  play_cue(runtime(), Cue::PowerUp);
}

// j is 1-based and must name an existing card, since it is not checked. Odd cards skip and even
// ones pass: j = 3 clears slot 2, shows the skip text and is headed for player 2.
void CardBoard::use(int j) {
  BoardState& st = state();
  const auto at = static_cast<std::size_t>(j - 1);
  hide(st.card[at]);
  hide(st.use[at]);
  show(st.cezaGoster);
  set_card_text(j % 2 == 1 ? skip_card_text : pass_card_text);
  // Card j belongs to the points counter (j + 1) / 2, which is player (j + 1) / 2.
  head_card(runtime(), st, power_up_title(dildegeri), (j + 1) / 2);
  play_cue(runtime(), Cue::PowerUp);
}

void CardBoard::choose(int n) {
  const SceneObject* field = get(cezaInputs[static_cast<std::size_t>(n - 1)]);
  // A missing object or one without an input field clears the label, so no earlier choice stays on
  // it.
  set_text(kendı,
           field && field->input ? std::string_view(field->input->text) : std::string_view());
}

void CardBoard::open_custom_dares() {
  BoardState& st = state();
  if (!shown(st.kendınsec)) show(st.kendınsec);
  if (shown(st.nbr)) hide(st.nbr);
  if (shown(st.nbr2)) hide(st.nbr2);
}

// The callback leads back here through InterstitialClosed, so closing one ad requests the next. It
// captures this, so the board must still exist when it runs.
void CardBoard::Request() {
  inter = request_interstitial(*this, idAndroid, [this] { InterstitialClosed(); });
}
void CardBoard::InterstitialClosed() {
  Request();
}
void CardBoard::Show() {
  if (inter) inter->show();
}

void CardBoard::refresh_screen() {
  set_image(dilbt, current_icon());
  for (const PointsLabel& pl : points_labels()) {
    char buf[16];
    // The longest 32-bit value, -2147483648, has 11 characters, so 16 are enough and the
    // conversion cannot fail. to_chars writes no terminator, hence the explicit length.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *pl.points);
    (void)ec;
    set_text(pl.label, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  refresh_labels(label_indexes());
}

void CardBoard::follow_confirm_button() {
  BoardState& st = state();
  if (shown(st.buttonAc)) show(st.gıbı);
  if (!shown(st.buttonAc)) hide(st.gıbı);
}

void CardBoard::check_board(const CardBoard& board, std::size_t label_length, CheckReport& r) {
  board.check_language(label_length, r);
  for (std::size_t n = 0; n < board.cezaInputs.size(); ++n)
    if (board.cezaInputs[n].empty())
      r.errors.push_back("ceza" + std::to_string(n + 1) +
                         ", a custom-dare input field, is not set");
  if (board.kendı.empty()) r.errors.push_back("kendı, the chosen-dare label, is not set");
}

}  // namespace dicedare
