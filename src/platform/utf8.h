#pragma once
// UTF-8 helpers for typed text: validation, repair and cutting at character boundaries.

#include <cstddef>
#include <string>
#include <string_view>

namespace dicedare {

bool utf8_valid(std::string_view s);
// The text with every invalid byte sequence removed (overlong forms, surrogates, stray
// continuation bytes, truncated sequences); control characters are dropped too.
std::string utf8_clean(std::string_view s);
// Number of code points of valid UTF-8 text.
std::size_t utf8_length(std::string_view s);
// Byte length of the first `max_chars` code points of valid UTF-8 text.
std::size_t utf8_prefix_bytes(std::string_view s, std::size_t max_chars);
// Byte offset of the character boundary before / after `pos`.
std::size_t utf8_prev(std::string_view s, std::size_t pos);
std::size_t utf8_next(std::string_view s, std::size_t pos);
// Decodes the code point starting at `pos` of valid text and advances `pos`.
char32_t utf8_decode(std::string_view s, std::size_t& pos);

}  // namespace dicedare
