#pragma once
// Texts in the store of integers: the bytes of a text, four to an integer with the first byte
// lowest, under keys of its own. `key` holds the byte count and "<key>.<i>" the bytes from 4 i
// on, so a text is written, like every value, in the one transaction of the next flush.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dicedare {

class Store;

// Writes `bytes` under `key`; the empty text leaves only a count of 0. Writes only; the
// caller flushes.
void store_text(Store& store, std::string_view key, std::string_view bytes);
// The text under `key`: none when the key is absent, its count is below 0 or above
// `max_bytes`, or a part of it is missing. What the bytes are is the caller's to check.
std::optional<std::string> stored_text(const Store& store, std::string_view key,
                                       std::size_t max_bytes);

}  // namespace dicedare
