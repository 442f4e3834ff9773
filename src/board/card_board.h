#pragma once
// What the two-player and the four-player board share: the card draws in eleven languages, the
// landing dispatch, the dare panel and its points, power-up cards, custom dares, the small
// panels, the interstitial ad and the sound toggle. Each board supplies its handles, its points
// and the few rules in which the two differ.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/turns.h"
#include "cards/card_kinds.h"
#include "cards/deck_tables.h"
#include "cards/power_ups.h"
#include "locale/language.h"
#include "platform/ads.h"

namespace dicedare {

class CardBoard : public LanguageScript {
 public:
  std::array<ObjectRef, 10> custom_dare_inputs;  // ceza1 .. ceza10, the custom-dare input fields
  ObjectRef chosen_dare_label;                   // the label a chosen custom dare is copied into
  std::shared_ptr<InterstitialAd> interstitial;
  std::string interstitial_unit, ios_interstitial_unit;

  // Draws a card of `kind` in `language` and shows it in the card panel.
  void draw(CardKind kind, std::int32_t language);
  // Picks and draws the card of the square a token stopped on.
  void draw_for_square(std::int32_t location);

  // The dare panel: confirm with points, close without, bring the confirm button back.
  void confirm_dare();
  void skip_dare();
  void show_confirm_button();
  void open_points_panel();
  void close_points_panel();
  void close_tutorial();
  void open_info_panel();
  void close_info_panel();
  void back_to_menu();
  void toggle_sound();
  // The win panel's Play again: a new game on this board for one life.
  void start_again();
  // Power-ups: buy the pair of player k (1-based), use card j (1-based).
  void buy(int k);
  void use(int j);
  // Copies custom dare n (1..10) into `kendı`.
  void choose(int n);
  // Opens the custom-dare panel and switches the board to custom-dare mode.
  void open_custom_dares();
  // Interstitial advertising.
  void load_interstitial();
  void on_interstitial_closed();
  void show_interstitial();

 protected:
  struct Credit {
    int turn_text = 0;  // 1-based turn text that, while shown, names the drawer's opponent
    std::int32_t* points = nullptr;  // the points that card gets
  };
  struct PointsLabel {
    const std::int32_t* points = nullptr;
    ObjectRef label;
  };
  // Up to four entries, without touching the heap: this runs every frame.
  template <class E>
  struct Few {
    std::array<E, 4> items{};
    std::size_t count = 0;
    const E* begin() const { return items.data(); }
    const E* end() const { return items.data() + count; }
  };

  virtual BoardState& state() = 0;
  // The two-player board has a separate skip button "hbutton"; the four-player one has not.
  virtual bool has_skip_button() const = 0;
  virtual bool four_player_luck() const = 0;
  // Which points `butıs` raises, in order.
  virtual Few<Credit> credits() = 0;
  // The points field of player k for buying power-ups.
  virtual std::int32_t* points_of(int k) = 0;
  virtual Few<PointsLabel> points_labels() const = 0;
  virtual std::span<const int> label_indexes() const = 0;
  // The token that draws together with token k (its pair), 0 on a board of single players.
  virtual int partner(int) const { return 0; }

  // The scene start both boards share: looks up the objects of `players` players,
  // `power_cards` power-up cards (with their use buttons) and the win panel, then sets the first
  // shown state of the panels, cards and banners; the turn texts are the board's own.
  void start_card_board(std::size_t players, std::size_t power_cards, int win_titles,
                        KeepPlayingButton keep_playing);
  // The first step of each frame: icon, points labels, language labels.
  void refresh_screen();
  // "panelgıbı" follows "cbutton".
  void follow_confirm_button();
  // Puts the text of a card of `kind` in `language` in the card panel.
  void show_drawn(CardKind kind, std::int32_t language);
  void random_draw(Deck deck);
  void fixed_draw(std::string_view text);
  void set_card_text(std::string_view text);
  // "P1 ★ 10   P2 ★ 8": each player's points for the win panel, each name held to its points
  // by no-break spaces.
  static std::string points_line(
      std::initializer_list<std::pair<std::string_view, std::int32_t>> players);

  // Registers everything above on a board class.
  template <class T>
  static void describe_card_board(ClassBuilder<T>& b, int players);
  static void check_board(const CardBoard& board, std::size_t label_length, CheckReport& r);
};

template <class T>
void CardBoard::describe_card_board(ClassBuilder<T>& b, int players) {
  describe_language(b);
  for (const auto& lang : languages) {
    const std::int32_t i = lang.index;
    for (const CardKindInfo& info : card_kinds)
      if (!info.every_language)
        b.op(card_operation(info.kind, i),
             std::function<void(T&)>([kind = info.kind, i](T& t) { t.draw(kind, i); }));
  }
  b.op("randomMethdevam", std::function<void(T&)>([](T& t) { t.draw(CardKind::Continue, 0); }));
  b.op("butıs", &T::confirm_dare)
      .op("butısh", &T::skip_dare)
      .op("button", &T::show_confirm_button)
      .op("puanac", &T::open_points_panel)
      .op("puankapa", &T::close_points_panel)
      .op("tutkapa", &T::close_tutorial)
      .op("nbrac", &T::open_info_panel)
      .op("cıknbrr2", &T::close_info_panel)
      .op("gecıs", &T::back_to_menu)
      .op("mute", &T::toggle_sound)
      .op("tekrar", &T::start_again)
      .op("Request", &T::load_interstitial)
      .op("InterstitialClosed", &T::on_interstitial_closed)
      .op("Show", &T::show_interstitial)
      .int_op("movePlayerTo", &T::draw_for_square);
  for (int k = 1; k <= players; ++k)
    b.op("skartalp" + std::to_string(k), std::function<void(T&)>([k](T& t) { t.buy(k); }));
  for (int j = 1; j <= 2 * players; ++j)
    b.op("kullan" + std::to_string(j), std::function<void(T&)>([j](T& t) { t.use(j); }));
  static const char* const choose_ops[10] = {"bır",  "ıkı",  "uc",    "dort",  "bes",
                                             "altı", "yedı", "sekız", "dokuz", "on"};
  for (int n = 1; n <= 10; ++n)
    b.op(choose_ops[n - 1], std::function<void(T&)>([n](T& t) { t.choose(n); }));
  for (int n = 1; n <= 10; ++n) {
    FieldDesc d;
    d.name = "ceza" + std::to_string(n);
    d.kind = FieldKind::Object;
    d.component = "input";
    d.set = [n](Script& s, const nlohmann::json& j, FieldContext& ctx) {
      if (!j.is_string()) return ctx.error("expected an object name");
      static_cast<T&>(s).custom_dare_inputs[static_cast<std::size_t>(n - 1)] =
          ctx.object(j.get<std::string>(), "input");
    };
    d.get = [n](const Script& s) {
      return describe_ref(
          s.runtime(),
          static_cast<const T&>(s).custom_dare_inputs[static_cast<std::size_t>(n - 1)]);
    };
    b.raw_field(std::move(d));
  }
  b.field("kendı", &T::chosen_dare_label, "label")
      .field("idAndroid", &T::interstitial_unit)
      .field("idIOS", &T::ios_interstitial_unit);
}

}  // namespace dicedare
