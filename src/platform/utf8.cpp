/*
 * Checks, repairs, walks and cuts UTF-8 text. A strict check of one sequence at a time underlies
 * validation and both cleaning functions, while stepping, counting and decoding look only at the
 * lead and continuation bits and so need text that is already valid. The grapheme cut is built on
 * those steps and walks backwards until nothing ties a character to the one before it. Percent
 * encoding works on single bytes and takes any input.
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
  // Tested before the loop, whose reads would otherwise run past the end; a sequence cut short by
  // the end of the text is invalid.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // The minimum refuses overlong forms: C0 80 has the right shape but decodes to 0, below the 0x80
  // where two-byte forms begin.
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
    // After a bad lead only one byte is skipped, so a good character behind it survives: E2 41
    // loses the E2 and keeps the "A".
    i += n > 0 ? n : 1;
  }
  return out;
}

// Characters that belong to the one before them: combining marks of the scripts people type
// here, joiners, variation selectors, emoji modifiers and tags, the vowels and finals of Hangul
// jamo.
bool extends_previous(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range ranges[] = {
      {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x05BF, 0x05BF},
      {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7}, {0x0610, 0x061A},
      {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
      {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
      {0x0E47, 0x0E4E},   {0x1160, 0x11FF},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
      {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0x302A, 0x302F}, {0x3099, 0x309A},
      {0xD7B0, 0xD7FF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
      {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
  };
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

bool regional_indicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

}  // namespace

std::size_t utf8_grapheme_floor(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  // utf8_prev looks strictly before its argument, so the + 1 lets a pos already on a first byte
  // stay where it is.
  pos = utf8_prev(s, pos + 1);  // the start of the character at pos
  // Each round moves back by at most one character, so a letter with two marks, entered at the
  // second mark, takes two rounds to reach the letter.
  while (pos > 0) {
    std::size_t at = pos;
    const char32_t c = utf8_decode(s, at);
    const std::size_t before = utf8_prev(s, pos);
    at = before;
    const char32_t b = utf8_decode(s, at);
    if (extends_previous(c) || b == 0x200D) {  // a mark, or what a joiner joins
      pos = before;
      continue;
    }
    if (regional_indicator(c) && regional_indicator(b)) {
      // Indicators pair from the start of their run: c starts a flag after an even count.
      std::size_t run = 0;
      for (std::size_t p = before;; p = utf8_prev(s, p)) {
        std::size_t q = p;
        if (!regional_indicator(utf8_decode(s, q))) break;
        ++run;
        // utf8_prev returns 0 for 0, so without this stop a run that begins the text would be
        // counted forever.
        if (p == 0) break;
      }
      // For four indicators in a row with pos at the fourth, run is 3, so pos moves to the third;
      // there run is 2, and the cut stays between the two flags.
      if (run % 2 == 1) {
        pos = before;
        continue;
      }
    }
    break;
  }
  return pos;
}

std::string typed_text(std::string_view s) {
  // Invalid bytes must go first, because utf8_decode below does no checking of its own.
  const std::string valid = valid_only(s);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t pos = 0; pos < valid.size();) {
    const std::size_t at = pos;
    const char32_t c = utf8_decode(valid, pos);
    if (c == U'\r' || c == U'\n' || c == U'\t') {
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

// Unlike typed_text, this drops a line break or tab without leaving a space: "a", newline, "b"
// becomes "ab".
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

// Counts the bytes that are not continuation bytes, one for each character: C3 A9 counts once.
std::size_t utf8_length(std::string_view s) {
  std::size_t count = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// A text with fewer than max_chars characters gives its whole length.
std::size_t utf8_prefix_bytes(std::string_view s, std::size_t max_chars) {
  std::size_t i = 0, chars = 0;
  while (i < s.size() && chars < max_chars) {
    i = utf8_next(s, i);
    ++chars;
  }
  return i;
}

// From inside a character this gives that character's start; a pos beyond the end counts as the
// end, and 0 stays 0.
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

// pos must lie below s.size(), as the first byte is read without a test. E2 82 AC builds up as
// 0x2, 0x82, 0x20AC, and pos moves on by 3.
char32_t utf8_decode(std::string_view s, std::size_t& pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < n && pos + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
  pos += n;
  return cp;
}

std::string percent_encoded(std::string_view s, std::string_view also_plain) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps ch >> 4 within 0 to 15 for bytes from 0x80 up; C3 A9 becomes "%C3%A9".
  for (unsigned char ch : s) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                       (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_' ||
                       ch == '~' || also_plain.find(static_cast<char>(ch)) != also_plain.npos;
    if (plain) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace dicedare
