#include "board/player_names.h"

#include <cstdint>

#include "platform/store.h"
#include "platform/utf8.h"

namespace dicedare {

namespace {
constexpr std::size_t max_bytes = player_name_max_chars * 4;

std::string key(int k) {
  return "playerName" + std::to_string(k);
}
std::string chunk_key(int k, std::size_t i) {
  return key(k) + "." + std::to_string(i);
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string stored_player_name(const Store& store, int k) {
  const std::int32_t length = store.get(key(k), 0);
  if (length <= 0 || static_cast<std::size_t>(length) > max_bytes) return {};
  std::string name;
  for (std::size_t i = 0; i * 4 < static_cast<std::size_t>(length); ++i) {
    if (!store.has(chunk_key(k, i))) return {};
    const auto word = static_cast<std::uint32_t>(store.get(chunk_key(k, i), 0));
    for (std::size_t b = 0; b < 4 && name.size() < static_cast<std::size_t>(length); ++b)
      name.push_back(static_cast<char>((word >> (8 * b)) & 0xffu));
  }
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
  const std::string clean = utf8_clean(trimmed(name));
  if (utf8_length(clean) > player_name_max_chars) return false;
  store.set(key(k), static_cast<std::int32_t>(clean.size()));
  for (std::size_t i = 0; i * 4 < clean.size(); ++i) {
    std::uint32_t word = 0;
    for (std::size_t b = 0; b < 4 && i * 4 + b < clean.size(); ++b)
      word |= static_cast<std::uint32_t>(static_cast<unsigned char>(clean[i * 4 + b])) << (8 * b);
    store.set(chunk_key(k, i), static_cast<std::int32_t>(word));
  }
  return true;
}

}  // namespace dicedare
