/*
 * Turns a game in progress into one JSON text with a check sum beside it, and back. Reading goes
 * from the outside in: parsed() settles length, check sum, nesting, syntax, version and scene,
 * then read_saved_game() takes the members through helpers that check kind and range. The helpers
 * throw Bad with the reason, and the two public readers catch it and hand the reason out as
 * `problem`. Whether a game that reads well also fits the board is left to the caller.
 */
#include "board/saved_game.h"

#include <nlohmann/json.hpp>

#include "platform/store.h"
#include "platform/stored_text.h"
#include "platform/utf8.h"

namespace dicedare {

namespace {

using nlohmann::json;

// The format of the text; a text of another version is not read.
constexpr int format_version = 1;
// Ten dares and a card in the widest script fit many times over.
constexpr std::size_t max_bytes = 32 * 1024;

// The xor comes before the multiplication, and the arithmetic wraps at 32 bits. An empty text
// gives the starting value 2166136261, not 0, and that is the sum clearing stores.
std::uint32_t check_sum(std::string_view bytes) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

struct Bad {
  std::string why;
};

// Looks before at(), whose own exception for a missing member is not a Bad and would pass the
// readers' catch.
const json& member(const json& j, const char* name) {
  if (!j.is_object() || !j.contains(name)) throw Bad{std::string("it has no \"") + name + "\""};
  return j.at(name);
}

// Compares in 64 bits before narrowing: 4294967297 would become 1 as a 32-bit value and slip into
// a range of 0 to 4. A number written as 3.0 is a float to the JSON library and is refused.
std::int32_t whole(const json& j, const char* what, std::int64_t low, std::int64_t high) {
  if (!j.is_number_integer()) throw Bad{std::string(what) + " is not a whole number"};
  const auto v = j.get<std::int64_t>();
  if (v < low || v > high)
    throw Bad{std::string(what) + " is " + std::to_string(v) + ", outside " + std::to_string(low) +
              " to " + std::to_string(high)};
  return static_cast<std::int32_t>(v);
}

std::string text(const json& j, const char* what) {
  if (!j.is_string()) throw Bad{std::string(what) + " is not a text"};
  std::string s = j.get<std::string>();
  if (!utf8_valid(s)) throw Bad{std::string(what) + " is not UTF-8"};
  return s;
}

// Whether the JSON text nests lists and objects deeper than a saved game does: a store edited
// by hand is read no further.
bool too_deep(std::string_view text) {
  // A saved game reaches three levels: the game, its card, the card's fill. Brackets inside
  // strings do not count, so a dare full of them passes.
  constexpr int deepest = 4;
  int depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The text and what its version and check sum say; throws Bad for anything else.
json parsed(const Store& store) {
  const std::optional<std::string> bytes = stored_text(store, saved_game_key, max_bytes);
  if (!bytes) throw Bad{"its text is cut short or too long"};
  // The sum is stored signed and compared unsigned, so one above INT32_MAX survives the round
  // trip. The has() test matters when the text's sum is 0, the same as the default for a missing
  // key.
  if (static_cast<std::uint32_t>(store.get(saved_game_check_key, 0)) != check_sum(*bytes) ||
      !store.has(saved_game_check_key))
    throw Bad{"its check sum does not match its text"};
  if (too_deep(*bytes)) throw Bad{"its text is nested deeper than a saved game is"};
  // With `false` the parser reports bad syntax through a discarded value instead of an exception
  // the readers do not catch.
  json j = json::parse(*bytes, nullptr, false);
  if (j.is_discarded()) throw Bad{"its text is not JSON"};
  if (whole(member(j, "version"), "its version", INT32_MIN, INT32_MAX) != format_version)
    throw Bad{"it is of another version of the game"};
  // The value is dropped here, but the check lets both readers take the scene with a plain
  // get<int>().
  whole(member(j, "scene"), "its board's scene", 1, 2);
  return j;
}

}  // namespace

void write_saved_game(Store& store, const SavedGame& game,
                      const std::vector<std::string>& flag_names) {
  json tokens = json::array();
  for (const SavedGame::Token& t : game.tokens) tokens.push_back({t.waypoint, t.start});
  json shown = json::object();
  // Flags are stored by name, so the reader can put them back in the order of its own list.
  for (std::size_t at = 0; at < flag_names.size() && at < game.shown.size(); ++at)
    shown[flag_names[at]] = game.shown[at] != 0;
  const json j = {
      {"version", format_version},
      {"scene", game.scene},
      {"tokens", tokens},
      {"points", game.points},
      {"turn", game.turn},
      {"roll", game.roll},
      {"drawer", game.drawer},
      {"shown", shown},
      {"card",
       {{"text", game.card_text},
        {"header", game.card_header},
        {"fill", {game.card_fill.r, game.card_fill.g, game.card_fill.b, game.card_fill.a}}}},
      {"dares", game.dares},
      {"chosen", game.chosen_dare},
  };
  // Texts are valid UTF-8 here (the fields and labels hold nothing else); anything else would
  // be replaced rather than throw.
  const std::string bytes = j.dump(-1, ' ', false, json::error_handler_t::replace);
  store_text(store, saved_game_key, bytes);
  store.set(saved_game_check_key, static_cast<std::int32_t>(check_sum(bytes)));
}

// Stores an empty text with the sum that matches it. The result tells the caller whether there is
// anything to flush.
bool clear_saved_game(Store& store) {
  if (!has_saved_game(store)) return false;
  store_text(store, saved_game_key, {});
  store.set(saved_game_check_key, static_cast<std::int32_t>(check_sum({})));
  return true;
}

bool has_saved_game(const Store& store) {
  return store.get(saved_game_key, 0) != 0;
}

// Goes through all of parsed(), so damage gives 0 with a reason, but members beyond version and
// scene are not looked at: a game can pass here and still be refused by read_saved_game().
int saved_game_scene(const Store& store, std::string& problem) {
  if (!has_saved_game(store)) return 0;
  try {
    return parsed(store).at("scene").get<int>();
  } catch (const Bad& bad) {
    problem = bad.why;
    return 0;
  }
}

std::optional<SavedGame> read_saved_game(const Store& store,
                                         const std::vector<std::string>& flag_names,
                                         std::string& problem) {
  // Nothing stored is not a problem: `problem` stays as it was, so go_on() begins a new game
  // without a warning.
  if (!has_saved_game(store)) return std::nullopt;
  try {
    const json j = parsed(store);
    SavedGame g;
    g.scene = j.at("scene").get<int>();
    const json& tokens = member(j, "tokens");
    if (!tokens.is_array() || tokens.empty() || tokens.size() > 4)
      throw Bad{"its tokens are not a list of one to four"};
    for (const json& t : tokens) {
      if (!t.is_array() || t.size() != 2) throw Bad{"a token is not a pair of numbers"};
      g.tokens.push_back({whole(t[0], "a token's waypoint", 0, INT32_MAX),
                          whole(t[1], "a token's square", 0, INT32_MAX)});
    }
    const json& points = member(j, "points");
    if (!points.is_array() || points.size() != tokens.size())
      throw Bad{"its points are not one for each token"};
    for (const json& p : points) g.points.push_back(whole(p, "a player's points", 0, INT32_MAX));
    g.turn = whole(member(j, "turn"), "its turn", -1, 4);
    g.roll = whole(member(j, "roll"), "its last roll", 0, 6);
    g.drawer = whole(member(j, "drawer"), "the player who drew the card", 0, 4);
    const json& shown = member(j, "shown");
    // Equal counts here and a hit for each name below mean the same set of names, so a game of a
    // board with other panels cannot match halfway.
    if (!shown.is_object() || shown.size() != flag_names.size())
      throw Bad{"it does not say what shows of this board"};
    for (const std::string& name : flag_names) {
      const json& on = member(shown, name.c_str());
      if (!on.is_boolean()) throw Bad{"whether " + name + " shows is not true or false"};
      g.shown.push_back(on.get<bool>() ? 1 : 0);
    }
    const json& card = member(j, "card");
    g.card_text = text(member(card, "text"), "the card's text");
    g.card_header = text(member(card, "header"), "the card's heading");
    const json& fill = member(card, "fill");
    if (!fill.is_array() || fill.size() != 4) throw Bad{"the heading's colour is not 4 numbers"};
    g.card_fill = {static_cast<std::uint8_t>(whole(fill[0], "a colour", 0, 255)),
                   static_cast<std::uint8_t>(whole(fill[1], "a colour", 0, 255)),
                   static_cast<std::uint8_t>(whole(fill[2], "a colour", 0, 255)),
                   static_cast<std::uint8_t>(whole(fill[3], "a colour", 0, 255))};
    const json& dares = member(j, "dares");
    if (!dares.is_array() || dares.size() != g.dares.size())
      throw Bad{"its dares are not ten texts"};
    for (std::size_t at = 0; at < g.dares.size(); ++at) g.dares[at] = text(dares[at], "a dare");
    g.chosen_dare = text(member(j, "chosen"), "the chosen dare");
    return g;
  } catch (const Bad& bad) {
    problem = bad.why;
    return std::nullopt;
  }
}

}  // namespace dicedare
