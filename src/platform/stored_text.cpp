/*
 * Spreads a text over integers of the store and puts it together again. The byte count is the only
 * record of where the text ends, and writer and reader share the key helper and the byte order, so
 * a change to one needs the same change in the other.
 */
#include "platform/stored_text.h"

#include <cstdint>

#include "platform/store.h"

namespace dicedare {

namespace {
std::string part_key(std::string_view key, std::size_t i) {
  return std::string(key) + "." + std::to_string(i);
}
}  // namespace

void store_text(Store& store, std::string_view key, std::string_view bytes) {
  store.set(key, static_cast<std::int32_t>(bytes.size()));
  // Parts left over from a longer text stay in the store; the reader stops at the new count and
  // never reaches them.
  for (std::size_t i = 0; i * 4 < bytes.size(); ++i) {
    std::uint32_t word = 0;
    for (std::size_t b = 0; b < 4 && i * 4 + b < bytes.size(); ++b)
      word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + b])) << (8 * b);
    store.set(part_key(key, i), static_cast<std::int32_t>(word));
  }
}

std::optional<std::string> stored_text(const Store& store, std::string_view key,
                                       std::size_t max_bytes) {
  if (!store.has(key)) return std::nullopt;
  const std::int32_t length = store.get(key, 0);
  if (length < 0 || static_cast<std::size_t>(length) > max_bytes) return std::nullopt;
  const auto size = static_cast<std::size_t>(length);
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i * 4 < size; ++i) {
    const std::string part = part_key(key, i);
    if (!store.has(part)) return std::nullopt;
    const auto word = static_cast<std::uint32_t>(store.get(part, 0));
    // With a count of 5, the second word yields one byte; its three zero padding bytes are left
    // out.
    for (std::size_t b = 0; b < 4 && text.size() < size; ++b)
      text.push_back(static_cast<char>((word >> (8 * b)) & 0xffu));
  }
  return text;
}

}  // namespace dicedare
