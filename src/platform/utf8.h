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
// Text typed or pasted into a one-line field: invalid bytes dropped as by utf8_clean; a line
// break (CR, LF or CR LF) or a tab becomes one space, so pasted words never glue together; the
// other C0 and C1 controls, DEL and the bidirectional embedding, override and isolate controls
// (U+202A..U+202E, U+2066..U+2069), which would reorder the text shown after them, are dropped.
std::string typed_text(std::string_view s);
// Number of code points of valid UTF-8 text.
std::size_t utf8_length(std::string_view s);
// Byte length of the first `max_chars` code points of valid UTF-8 text.
std::size_t utf8_prefix_bytes(std::string_view s, std::size_t max_chars);
// Byte offset of the last boundary between user-perceived characters at or before `pos` in
// valid text: a letter and its combining marks, an emoji with its modifiers, joiners and
// variation selectors, a flag's two regional indicators or a Hangul syllable's jamo stay
// together. (The marks of the scripts people type here are known by their blocks; the finer
// rules of Unicode's segmentation for Indic conjuncts are not followed.)
std::size_t utf8_grapheme_floor(std::string_view s, std::size_t pos);
// Byte offset of the character boundary before / after `pos`.
std::size_t utf8_prev(std::string_view s, std::size_t pos);
std::size_t utf8_next(std::string_view s, std::size_t pos);
// Decodes the code point starting at `pos` of valid text and advances `pos`.
char32_t utf8_decode(std::string_view s, std::size_t& pos);

// `s` with every byte but ASCII letters, digits, "-._~" and those of `also_plain` written as
// %XX, as a URL's part needs it.
std::string percent_encoded(std::string_view s, std::string_view also_plain = {});

}  // namespace dicedare
