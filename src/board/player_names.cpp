/*
 * Checks player names in both directions, since the store can hold text that was not written here.
 * Writing trims and cleans a name, then measures it. Reading gives an empty name for text that
 * fails a check, and the display name turns that into "P2" for player 2.
 */
#include "board/player_names.h"

#include "platform/store.h"
#include "platform/stored_text.h"
#include "platform/utf8.h"

namespace dicedare {

namespace {
// A UTF-8 character takes at most four bytes, so 12 characters need up to 48.
constexpr std::size_t max_bytes = player_name_max_chars * 4;

std::string key(int k) {
  return "playerName" + std::to_string(k);
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string stored_player_name(const Store& store, int k) {
  std::string name = stored_text(store, key(k), max_bytes).value_or(std::string());
  // A store edited by hand may hold anything: only clean text of the allowed length is a name.
  if (!utf8_valid(name) || utf8_length(name) > player_name_max_chars) return {};
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return {};
  return name;
}

std::string player_name(const Store& store, int k) {
  std::string name = stored_player_name(store, k);
  return name.empty() ? "P" + std::to_string(k) : name;
}

bool store_player_name(Store& store, int k, std::string_view name) {
  // Cleaned before it is measured, so the limit applies to the text that is stored.
  const std::string clean = utf8_clean(trimmed(name));
  if (utf8_length(clean) > player_name_max_chars) return false;
  store_text(store, key(k), clean);
  return true;
}

}  // namespace dicedare
