#pragma once
// The board script, one for every board: its row (board/board_rules.h) says how many tokens it
// has, how the turn goes round, what it offers besides cards, who a dare pays and how the game
// ends. Once per frame it stops a walking token when it has gone as far as the dice allows,
// hands the turn over, draws the card of the square and detects the end of the game.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_rules.h"
#include "board/board_state.h"
#include "board/saved_game.h"
#include "cards/card_kinds.h"
#include "cards/deck_tables.h"
#include "locale/language.h"
#include "platform/ads.h"
#include "platform/script_ads.h"

namespace dicedare {

class Dice;

class Board : public LanguageScript {
 public:
  explicit Board(const BoardRules& rules) : rules_(rules) {}

  // The points of tokens 1 to 4, and the labels that show them.
  std::int32_t points1 = 0, points2 = 0, points3 = 0, points4 = 0;
  ObjectRef points_label1, points_label2, points_label3, points_label4;
  std::array<ObjectRef, 10> custom_dare_inputs;  // ceza1 .. ceza10, the custom-dare input fields
  ObjectRef chosen_dare_label;                   // the label a chosen custom dare is copied into
  ScriptInterstitial interstitial;
  std::string interstitial_unit, ios_interstitial_unit;

  void on_load() override;
  void on_start() override;
  void update() override;

  // Draws a card of `kind` in `language` and shows it in the card panel.
  void draw(CardKind kind, std::int32_t language);
  // Picks and draws the card of the square a token stopped on.
  void draw_for_square(std::int32_t location);
  // Lets token `token` (1-based) walk; called by the dice at the end of a roll.
  void move_player(std::int32_t token);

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
  // The win panel's Keep playing: the pair still on the way plays on.
  void keep_playing();
  // Power-ups: buy the pair of player k (1-based), use card j (1-based).
  void buy(int k);
  void use(int j);
  // Takes back the last judgement (Done, Not done or a power-up's use) while its Undo shows.
  void undo();
  // Copies custom dare n (1..10) into `kendı`.
  void choose(int n);
  // Opens the custom-dare panel and switches the board to custom-dare mode.
  void open_custom_dares();
  // Interstitial advertising.
  void load_interstitial();
  void on_interstitial_closed();
  void show_interstitial();

  // The binding table of the board class T (a board of one row, see board/boards.h).
  template <class T>
  static ScriptClass describe();

 private:
  const BoardRules& rules_;
  int winner_ = 0;              // the token that reached the last square first
  std::array<int, 2> order_{};  // the pairs in the order they came home
  int pairs_home_ = 0;
  // The names typed in the menu, isolated; empty for a player who typed none.
  std::array<std::string, 4> typed_names_;
  // The language labels the board rewrites each frame; those that name players are not
  // among them, write_player_texts() writes those.
  std::vector<int> refreshed_labels_;
  std::string text_, name_, other_;  // reused for the texts written each frame

  // The last judgement, as the board stood before it, while it may still be taken back.
  struct Judgement {
    bool open = false;
    double at = 0;
    std::uint64_t rolls = 0;
    std::array<std::int32_t, 4> points{};
    std::vector<std::pair<ObjectRef, bool>> shown;  // own flags of what a judgement changes
    std::string card_text, header_text;
    Color header_fill{};
  };
  Judgement judgement_;
  ObjectRef undo_button_;   // "UndoButton", where the scene has one
  ObjectRef custom_promo_;  // "CustomPromo": what the custom-dare list replaces, where there is one
  // Notes the board as it stands, before a judgement, and shows Undo.
  void remember_judgement();
  // Ends the time to take it back: the Undo goes.
  void forget_judgement();
  void expire_judgement();

  // Keeping the game in the store, to go on with after the program ends (board/game_keeping.cpp).
  std::vector<std::string> kept_names_;  // the objects whose shown flags are kept, by name
  std::vector<ObjectRef> kept_flags_;    // and by handle
  SavedGame kept_, now_;                 // what the store holds, and the board as it stands
  bool keeping_ = false;                 // whether this is a game to keep: played, or gone on with
  bool left_ = false;                    // the players left the game for the menu
  bool unflushed_ = false;               // typed dares written but not yet flushed
  double changed_at_ = 0;
  std::uint64_t rolls_at_start_ = 0;
  void find_kept_flags();
  Dice* dice() const;
  // At the end of the scene start: go on with the saved game when the players asked to, else
  // clear it.
  void begin_keeping();
  // Each frame: writes the game when it has changed, clears it once it is over.
  void keep_game();
  // Puts the board as the saved game has it; a saved game that does not fit is cleared, and
  // the board stays new.
  void go_on();
  void capture(SavedGame& g) const;

  BoardState& state() const { return rules_.state(runtime()); }
  bool full() const { return rules_.features == Features::Full; }
  // Calls visit(name, slot) for every object a board of `rules` looks up at scene start, in
  // order: each name is written there once.
  template <class Visit>
  static void visit_lookups(const BoardRules& rules, BoardState& st, Visit&& visit);
  static std::vector<std::string> lookup_names(const BoardRules& rules);
  // The side of token k: the token itself, or its pair.
  int side_of(int k) const;
  // Shows the turn texts of side `side` and hides the others.
  void show_turn_of(int side);
  void landing_check(int k);
  void check_finish();
  // Token k has reached the last square first: the win panel opens, once.
  void end_of_game(int k);
  // A pair has come home: the win panel opens, with the final order once both are.
  void arrive(int pair);
  bool home(int pair) const {
    return (pairs_home_ > 0 && order_[0] == pair) || (pairs_home_ > 1 && order_[1] == pair);
  }
  // Shows winner banner `at` (0-based); the frame it first shows, the win is celebrated.
  void show_banner(std::size_t at);
  std::int32_t* points_of(int k);
  // "P1 ★ 10   P2 ★ 8": the points of tokens `first` to `last` for the win panel.
  std::string points_line(int first, int last);
  std::span<const Credit> credits() const;
  // The card draws of each kind of board.
  void draw_full(CardKind kind, std::int32_t language);
  void draw_basic(CardKind kind);
  // The first step of each frame on a full board: icon, points labels, language labels.
  void refresh_screen();
  // The texts that name players: turn texts, winner banners and the win panel's titles.
  void write_player_texts();
  // Player k in a sentence: the typed name, isolated, or the language's "Player k".
  std::string_view sentence_name(int k, const tables::ProgramTexts& texts);
  // The place (1 or 2) pair `pair` has, or will have when it comes home.
  int place_of(int pair) const;
  // "panelgıbı" follows "cbutton".
  void follow_confirm_button();
  void check(CheckReport& r) const;
};

// The points fields of tokens 1 to 4, and their labels.
inline constexpr std::array<std::int32_t Board::*, 4> points_members = {
    &Board::points1, &Board::points2, &Board::points3, &Board::points4};
inline constexpr std::array<ObjectRef Board::*, 4> points_label_members = {
    &Board::points_label1, &Board::points_label2, &Board::points_label3, &Board::points_label4};

}  // namespace dicedare
