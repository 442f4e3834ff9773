/*
 * Holds the rule row of each of the three boards and turns those rows into the script classes that
 * scenes bind to. The registration at the end passes each row as a template argument to a board
 * class and a dice class, whose describe functions read the row back through T::row(). One set of
 * member functions therefore serves all boards, while the row decides which operation, field and
 * state names are bound and under what class name. The describe templates are defined here, not in
 * a header, so registering a row here is also what instantiates them for it.
 */
#include "board/boards.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "generated/game_tables.h"
#include "platform/runtime.h"

namespace dicedare {

namespace {

// Each State type gives a separate function and a separate shared object, yet all have the same
// signature, because the result is returned as the base BoardState. That lets a row hold any of
// them in its plain `state` pointer.
template <class State>
BoardState& state_of(Runtime& rt) {
  return rt.shared<State>();
}

// Position, not the digit in the name, ties a field to a token: "gp0" belongs to token 1 and "gp2"
// to token 2. The rows keep only spans over these tables, so the tables need static storage.
constexpr std::string_view two_player_points[] = {"gp0", "gp2"};
// Must stay in the same token order as the points fields, since both are bound by index.
constexpr std::string_view two_player_points_labels[] = {"gp_text0", "gp_text2"};
// Player 2's turn text shown: player 1 drew the card, and the reverse.
constexpr Credit two_player_credits[] = {{2, 1}, {1, 2}};

constexpr std::string_view four_player_points[] = {"gp1", "gp2", "gp3", "gp4"};
constexpr std::string_view four_player_points_labels[] = {"gp_text1", "gp_text2", "gp_text3",
                                                          "gp_text4"};
// The second pair's texts shown: the first pair drew, and the reverse.
constexpr Credit four_player_credits[] = {{2, 3}, {1, 4}, {3, 2}, {4, 1}};
// With one pair home the other plays alone, and its own turn texts stay up.
constexpr Credit second_pair_alone[] = {{3, 3}, {4, 4}};
// Used while pair 2 is home: turn text 1 then pays token 1 itself, not a token of the other pair.
constexpr Credit first_pair_alone[] = {{1, 1}, {2, 2}};

}  // namespace

// The extern declaration in boards.h gives this const object external linkage, so every use of it
// as a template argument names the same row. The initializers must keep the order in which
// BoardRules declares its fields.
const BoardRules two_player_rules{
    .board_class = "sıngle2",
    .dice_class = "sıng2dice",
    .tokens = 2,
    .turns = TurnPolicy::Alternate,
    .features = Features::Full,
    .luck = LuckDeck::TwoPlayer,
    .skip_button = SkipButton::Present,
    .labels = tables::board2_rewritten_labels,
    .label_table_length = tables::board2_label_count,
    .points_fields = two_player_points,
    .points_label_fields = two_player_points_labels,
    .custom_dares_operation = "hediye1",
    .credits = two_player_credits,
    .credits_while_pair_home = {},  // single players: no pair comes home
    .finish = Finish::FirstHomeWins,
    .win_titles = 2,
    .keep_playing = KeepPlayingButton::Absent,
    .state = &state_of<TwoPlayerState>,
};

// The home-pair credits are indexed by the pair that is home, less one: the first slot, for pair 1
// home, therefore holds the credits of the second pair, which is still playing.
const BoardRules four_player_rules{
    .board_class = "sıngle4gc",
    .dice_class = "s4dıce",
    .tokens = 4,
    .turns = TurnPolicy::Pairs,
    .features = Features::Full,
    .luck = LuckDeck::FourPlayer,
    .skip_button = SkipButton::Absent,
    .labels = tables::board4_rewritten_labels,
    .label_table_length = tables::board4_label_count,
    .points_fields = four_player_points,
    .points_label_fields = four_player_points_labels,
    .custom_dares_operation = "hedıye2",
    .credits = four_player_credits,
    .credits_while_pair_home = {second_pair_alone, first_pair_alone},
    .finish = Finish::PairsComeHome,
    .win_titles = 3,
    .keep_playing = KeepPlayingButton::Present,
    .state = &state_of<FourPlayerState>,
};

// Four tokens is the upper limit here; how many take turns comes from the dice's maxPlayers field.
const BoardRules basic_rules{
    .board_class = "GameControl",
    .dice_class = "Dice",
    .tokens = 4,
    .turns = TurnPolicy::Rotate,
    .features = Features::Basic,
    // The basic board has no languages, points, custom dares or luck cards of its own, and no
    // skip button: none of these fields is read for it.
    .luck = LuckDeck::TwoPlayer,
    .skip_button = SkipButton::Absent,
    .labels = {},
    .label_table_length = 0,
    .points_fields = {},
    .points_label_fields = {},
    .custom_dares_operation = {},
    .credits = {},
    .credits_while_pair_home = {},
    .finish = Finish::FirstHomeEndsRun,
    .win_titles = 4,
    .keep_playing = KeepPlayingButton::Absent,
    .state = &state_of<BasicBoardState>,
};

// Builds the binding table from the row. The bound lambdas outlive this call, so they capture loop
// values and the state pointer by value; a reference capture would dangle.
template <class T>
ScriptClass Board::describe() {
  const BoardRules& rules = T::row();
  ClassBuilder<T> b{std::string(rules.board_class)};
  const bool full = rules.features == Features::Full;
  if (full) {
    describe_language(b);
    for (const auto& lang : languages) {
      const std::int32_t i = lang.index;
      // Kinds marked every_language get no operation per language here.
      for (const CardKindInfo& info : card_kinds)
        if (!info.every_language)
          b.op(card_operation(info.kind, i),
               std::function<void(T&)>([kind = info.kind, i](T& t) { t.draw(kind, i); }));
    }
    b.op("randomMethdevam", std::function<void(T&)>([](T& t) { t.draw(CardKind::Continue, 0); }));
    b.op("butısh", &Board::skip_dare)
        .op("puanac", &Board::open_points_panel)
        .op("puankapa", &Board::close_points_panel)
        .op("tutkapa", &Board::close_tutorial)
        .op("nbrac", &Board::open_info_panel)
        .op("cıknbrr2", &Board::close_info_panel)
        .op("mute", &Board::toggle_sound)
        .op("Request", &Board::load_interstitial)
        .op("InterstitialClosed", &Board::on_interstitial_closed)
        .op("Show", &Board::show_interstitial);
    for (int k = 1; k <= rules.tokens; ++k)
      b.op("skartalp" + std::to_string(k), std::function<void(T&)>([k](T& t) { t.buy(k); }));
    // Two cards per token: two tokens give kullan1 to kullan4, four give kullan1 to kullan8, which
    // fills the eight card slots of BoardState.
    for (int j = 1; j <= 2 * rules.tokens; ++j)
      b.op("kullan" + std::to_string(j), std::function<void(T&)>([j](T& t) { t.use(j); }));
    // The order carries the meaning: entry n - 1 calls choose(n), so "bır" picks dare 1 and "on"
    // dare 10.
    static const char* const choose_ops[10] = {"bır",  "ıkı",  "uc",    "dort",  "bes",
                                               "altı", "yedı", "sekız", "dokuz", "on"};
    for (int n = 1; n <= 10; ++n)
      b.op(choose_ops[n - 1], std::function<void(T&)>([n](T& t) { t.choose(n); }));
    // The inputs are elements of one array, which a pointer to member cannot name singly, so each
    // gets a hand-written setter and getter.
    for (int n = 1; n <= 10; ++n) {
      FieldDesc d;
      d.name = "ceza" + std::to_string(n);
      d.kind = FieldKind::Object;
      d.component = "input";
      d.set = [n](Script& s, const nlohmann::json& j, FieldContext& ctx) {
        // A value that is not a string reports an error and leaves the input as it was.
        if (!j.is_string()) return ctx.error("expected an object name");
        static_cast<Board&>(s).custom_dare_inputs[static_cast<std::size_t>(n - 1)] =
            ctx.object(j.get<std::string>(), "input");
      };
      d.get = [n](const Script& s) {
        return describe_ref(
            s.runtime(),
            static_cast<const Board&>(s).custom_dare_inputs[static_cast<std::size_t>(n - 1)]);
      };
      b.raw_field(std::move(d));
    }
    b.field("kendı", &Board::chosen_dare_label, "label")
        .field("idAndroid", &Board::interstitial_unit)
        .field("idIOS", &Board::ios_interstitial_unit);
    // Binds by index, so the two-player "gp2" lands in points_members[1]. A row must not list more
    // names than that table has members.
    for (std::size_t at = 0; at < rules.points_fields.size(); ++at)
      b.field(std::string(rules.points_fields[at]), points_members[at]);
    for (std::size_t at = 0; at < rules.points_label_fields.size(); ++at)
      b.field(std::string(rules.points_label_fields[at]), points_label_members[at], "label");
    b.op(std::string(rules.custom_dares_operation), &Board::open_custom_dares);
    b.op("gerial", &Board::undo);
    if (rules.keep_playing == KeepPlayingButton::Present) b.op("devamet", &Board::keep_playing);
  } else {
    // The basic board takes each name straight from the kind's table entry, so every kind listed
    // here needs one. Language 0 is passed throughout.
    for (CardKind kind : {CardKind::Question, CardKind::Dare, CardKind::Luck, CardKind::Song})
      b.op(std::string(card_kind_info(kind)->operation),
           std::function<void(T&)>([kind](T& t) { t.draw(kind, 0); }));
  }
  b.op("butıs", &Board::confirm_dare)
      .op("button", &Board::show_confirm_button)
      .op("tekrar", &Board::start_again)
      .op("gecıs", &Board::back_to_menu)
      .int_op("movePlayerTo", &Board::draw_for_square);
  // Only the pair game tracks which pairs are home; both other finishes expose a single winner.
  if (rules.finish == Finish::PairsComeHome)
    b.state("pairsHome", &Board::pairs_home_);
  else
    b.state("winner", &Board::winner_);
  b.int_op("MovePlayer", &Board::move_player);
  b.looks_up(lookup_names(rules));
  if (full) b.check([](const T& s, const Scene&, CheckReport& r) { s.check(r); });

  // The run-scoped board state as it appears in dumps and `expect field`.
  BoardState& (*state)(Runtime&) = rules.state;
  b.shared("ceza",
           [state](Runtime& rt) -> nlohmann::json {
             // Null until a random draw has happened, which tells "no card yet" from a card with
             // empty text. A fixed card does not change this value.
             const BoardState& st = state(rt);
             return st.drawn ? nlohmann::json(st.last_card_text) : nlohmann::json(nullptr);
           })
      .shared("randomP", [state](Runtime& rt) { return nlohmann::json(state(rt).last_card_row); })
      .shared("diceSideThrown",
              [state](Runtime& rt) { return nlohmann::json(state(rt).last_roll); })
      .shared("gameOver", [state](Runtime& rt) { return nlohmann::json(state(rt).game_over); })
      .shared("lastDraw",
              [state](Runtime& rt) { return nlohmann::json(state(rt).last_draw_operation); });
  // Names count from 1 and the array from 0: player1StartWaypoint reads start_squares[0].
  for (int k = 1; k <= rules.tokens; ++k)
    b.shared("player" + std::to_string(k) + "StartWaypoint", [state, k](Runtime& rt) {
      return nlohmann::json(state(rt).start_squares[static_cast<std::size_t>(k - 1)]);
    });
  return b.build();
}

template <class T>
ScriptClass Dice::describe() {
  const BoardRules& rules = T::row();
  ClassBuilder<T> b{std::string(rules.dice_class)};
  b.state("whosTurn", &Dice::turn).state("rollAllowed", &Dice::roll_allowed);
  // Only the rotating turn reads max_players. With 3, the turn after token 3 becomes 4, and the
  // next roll sets it back to 1 before moving.
  if (rules.turns == TurnPolicy::Rotate)
    b.field("maxPlayers", &Dice::max_players).check([](const T& d, const Scene&, CheckReport& r) {
      // Four is the number of token slots in BoardState.
      if (d.max_players < 1 || d.max_players > 4)
        r.errors.push_back("maxPlayers must be 1 to 4, not " + std::to_string(d.max_players));
    });
  return b.build();
}

namespace {
// The board class and the dice class of one row.
template <const BoardRules& rules>
void add_board(ScriptRegistry& registry) {
  registry.add(Board::describe<BoardOf<rules>>());
  registry.add(Dice::describe<DiceOf<rules>>());
}
}  // namespace

// A new board needs its row added here, or neither its board class nor its dice class is
// registered.
void register_boards(ScriptRegistry& registry) {
  add_board<two_player_rules>(registry);
  add_board<four_player_rules>(registry);
  add_board<basic_rules>(registry);
}

}  // namespace dicedare
