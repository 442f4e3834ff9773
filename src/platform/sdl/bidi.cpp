/*
 * Splits a line of text into runs of one level and one script. The text is first decoded into one
 * entry per character; bidi_runs then settles the numbers, after them the neutrals, and last
 * merges neighbours into runs. The order of the passes matters, because the neutrals look at kinds
 * that the number pass may have changed. Nothing is kept between calls.
 */
#include "platform/sdl/bidi.h"

#include <hb.h>

#include <algorithm>

#include "platform/utf8.h"

namespace dicedare {

namespace {

enum class Kind { left, right, number, neutral };

struct Char {
  std::size_t at;
  Kind kind;
  hb_script_t script;
};

hb_unicode_funcs_t* unicode() {
  return hb_unicode_funcs_get_default();
}

bool real_script(hb_script_t s) {
  return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

Kind kind_of(char32_t c, hb_script_t script) {
  // Digits are tested before the script: ASCII digits have the Common script and would otherwise
  // come out as neutral.
  if (hb_unicode_general_category(unicode(), c) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER)
    return Kind::number;
  if (!real_script(script)) return Kind::neutral;
  return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? Kind::right : Kind::left;
}

std::vector<Char> classify(std::string_view text) {
  std::vector<Char> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    // Noted before decoding, which moves pos on to the next character.
    const std::size_t at = pos;
    const char32_t c = utf8_decode(text, pos);
    const hb_script_t script = hb_unicode_script(unicode(), c);
    // A joining character copies the kind and script of the one before it, so an accent is not
    // split from its letter. At the start of the text there is nothing to copy and it is
    // classified by itself.
    if (joins_previous(c) && !chars.empty()) {
      chars.push_back({at, chars.back().kind, chars.back().script});
    } else {
      chars.push_back({at, kind_of(c, script), script});
    }
  }
  return chars;
}

}  // namespace

bool joins_previous(char32_t c) {
  switch (hb_unicode_general_category(unicode(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: break;
  }
  // The joiner, skin tones and tags are not marks by category, so they are matched by code point.
  return c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0x1f3fb && c <= 0x1f3ff) ||
         (c >= 0xe0020 && c <= 0xe007f);
}

// Numbers and neutrals are passed over, so "12 abc" is decided by the "a"; a text without letters
// counts as left to right.
bool starts_right_to_left(std::string_view text) {
  for (const Char& ch : classify(text)) {
    if (ch.kind == Kind::right) return true;
    if (ch.kind == Kind::left) return false;
  }
  return false;
}

std::vector<BidiRun> bidi_runs(std::string_view line, bool right_to_left) {
  std::vector<Char> chars = classify(line);
  const Kind paragraph = right_to_left ? Kind::right : Kind::left;
  // A number after left-to-right letters (or at the start of a left-to-right paragraph) is
  // part of them; elsewhere it stays a number.
  Kind strong = paragraph;
  for (Char& ch : chars) {
    if (ch.kind == Kind::left || ch.kind == Kind::right) strong = ch.kind;
    // In a left-to-right paragraph the 12 of "abc 12" becomes left, but after a Hebrew word it
    // stays a number. In a right-to-left paragraph it stays one everywhere.
    if (ch.kind == Kind::number && strong == Kind::left && !right_to_left) ch.kind = Kind::left;
  }
  // Neutrals between two of one direction take it (numbers count as right to left here);
  // others take the paragraph's. Spaces at the end of the line take the paragraph's too.
  auto direction = [](Kind k) { return k == Kind::number ? Kind::right : k; };
  for (std::size_t i = 0; i < chars.size();) {
    if (chars[i].kind != Kind::neutral) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < chars.size() && chars[j].kind == Kind::neutral) ++j;
    // The ends of the line count as the paragraph's direction, which is what gives spaces at the
    // end that direction.
    const Kind before = i == 0 ? paragraph : direction(chars[i - 1].kind);
    const Kind after = j == chars.size() ? paragraph : direction(chars[j].kind);
    const Kind resolved = before == after ? before : paragraph;
    for (std::size_t k = i; k < j; ++k) chars[k].kind = resolved;
    i = j;
  }
  auto level_of = [&](Kind k) {
    // Numbers among right-to-left text get level 2. to_visual_order reverses them at level 2 and
    // again at level 1, so they keep their order among themselves.
    if (!right_to_left) return k == Kind::left ? 0 : k == Kind::right ? 1 : 2;
    return k == Kind::right ? 1 : 2;
  };
  std::vector<BidiRun> runs;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Each character reaches to the start of the next and the last to the end of the line, so the
    // runs cover the line without gaps.
    const std::size_t end = i + 1 < chars.size() ? chars[i + 1].at : line.size();
    const int level = level_of(chars[i].kind);
    const hb_script_t script = chars[i].script;
    // A script such as Common fits a run of any script, so the comma and space in "ab, cd" do not
    // split it.
    if (!runs.empty() && runs.back().level == level &&
        (!real_script(script) || !real_script(static_cast<hb_script_t>(runs.back().script)) ||
         runs.back().script == static_cast<std::uint32_t>(script))) {
      runs.back().span.end = end;
      // A run that began with punctuation takes its script from the first letter that has one.
      if (real_script(script)) runs.back().script = script;
    } else {
      runs.push_back({{chars[i].at, end}, level, static_cast<std::uint32_t>(script)});
    }
  }
  return runs;
}

}  // namespace dicedare
