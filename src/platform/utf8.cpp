/*
 * Checks, filters and walks UTF-8 held in byte strings. One strict test of a single sequence
 * decides what counts as valid, and the validating and cleaning functions step through their input
 * with it. The stepping, counting and decoding functions do not validate: they look only at lead
 * and continuation bits, so they expect text that has already been checked. No state is kept
 * between calls.
 */
#include "platform/utf8.h"

namespace dicedare {

namespace {

// Length of the valid sequence at s[i], or 0 when the bytes there are not valid UTF-8.
std::size_t sequence_length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n;
  char32_t min;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  // This must come before the loop, which reads up to s[i + n - 1] without a further bounds check.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. ED A0 80 decodes to
  // 0xD800, a surrogate, and is rejected too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// The text with every invalid byte sequence removed.
std::string valid_only(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = sequence_length(s, i);
    if (n > 0) out.append(s.substr(i, n));
    // After a bad byte only that byte is skipped, so a good character behind it survives: E2 41
    // loses E2 and keeps "A".
    i += n > 0 ? n : 1;
  }
  return out;
}

}  // namespace

std::string typed_text(std::string_view s) {
  // Cleaning comes first because utf8_decode trusts its input. utf8_clean would not do here: it
  // drops line breaks and tabs before they could become spaces.
  const std::string valid = valid_only(s);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t pos = 0; pos < valid.size();) {
    const std::size_t at = pos;
    const char32_t c = utf8_decode(valid, pos);
    if (c == U'\r' || c == U'\n' || c == U'\t') {
      // The decode has already moved pos past the CR, so valid[pos] is the next byte.
      if (c == U'\r' && pos < valid.size() && valid[pos] == '\n') ++pos;  // CR LF is one break
      out += ' ';
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2066 && c <= 0x2069)) {
      // dropped
    } else {
      out.append(valid, at, pos - at);
    }
  }
  return out;
}

bool utf8_valid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = sequence_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_clean(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = sequence_length(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // A single-line field keeps no control characters (newlines, tabs, escapes).
    if (!(n == 1 && (c < 0x20 || c == 0x7F))) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t count = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::size_t utf8_prefix_bytes(std::string_view s, std::size_t max_chars) {
  std::size_t i = 0, chars = 0;
  while (i < s.size() && chars < max_chars) {
    // Moves by whole characters, so the cut never splits one; shorter text gives its full size.
    i = utf8_next(s, i);
    ++chars;
  }
  return i;
}

std::size_t utf8_prev(std::string_view s, std::size_t pos) {
  if (pos == 0) return 0;
  if (pos > s.size()) pos = s.size();
  do {
    --pos;
  } while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80);
  return pos;
}

std::size_t utf8_next(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  ++pos;
  while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

char32_t utf8_decode(std::string_view s, std::size_t& pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  // The bound on k prevents reads past the end, but pos still advances by the full n.
  for (std::size_t k = 1; k < n && pos + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
  pos += n;
  return cp;
}

}  // namespace dicedare
