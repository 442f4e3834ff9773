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

bool starts_right_to_left(std::string_view text) {
  // What stands inside an isolate does not set the direction of the text around it.
  int depth = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8_decode(text, pos);
    if (c >= 0x2066 && c <= 0x2068) ++depth;
    if (c == 0x2069 && depth > 0) --depth;
    if (depth > 0) continue;
    const Kind kind = kind_of(c, hb_unicode_script(unicode(), c));
    if (kind == Kind::right) return true;
    if (kind == Kind::left) return false;
  }
  return false;
}

namespace {

bool opens_isolate(char32_t c) {
  return c >= 0x2066 && c <= 0x2068;  // left-to-right, right-to-left and first-strong isolate
}
constexpr char32_t pop_isolate = 0x2069;

// The levels of chars [begin, end): a paragraph, or the inside of an isolate, running right to
// left or not, at `base` (even for left to right, odd for right to left). An isolate stands
// among its neighbours as one neutral, and its inside gets levels of its own above that, so it
// is reordered as a whole.
void resolve(std::string_view text, std::vector<Char>& chars, std::vector<int>& levels,
             std::vector<bool>& controls, std::size_t begin, std::size_t end, bool right_to_left,
             int base) {
  struct Unit {
    std::size_t first, last;  // chars [first, last]; an isolate from its opener to its closer
    Kind kind;
    bool isolate;
  };
  std::vector<Unit> units;
  for (std::size_t i = begin; i < end; ++i) {
    std::size_t pos = chars[i].at;
    const char32_t c = utf8_decode(text, pos);
    if (c == pop_isolate) {  // a closer with no opener
      controls[i] = true;
      continue;
    }
    if (!opens_isolate(c)) {
      units.push_back({i, i, chars[i].kind, false});
      continue;
    }
    std::size_t j = i + 1;
    for (int depth = 1; j < end; ++j) {
      std::size_t at = chars[j].at;
      const char32_t d = utf8_decode(text, at);
      if (opens_isolate(d)) ++depth;
      if (d == pop_isolate && --depth == 0) break;
    }
    units.push_back({i, std::min(j, end - 1), Kind::neutral, true});
    i = j;
  }
  const Kind paragraph = right_to_left ? Kind::right : Kind::left;
  // A number after left-to-right letters (or at the start of a left-to-right paragraph) is
  // part of them; elsewhere it stays a number.
  Kind strong = paragraph;
  for (Unit& u : units) {
    if (u.kind == Kind::left || u.kind == Kind::right) strong = u.kind;
    if (u.kind == Kind::number && strong == Kind::left && !right_to_left) u.kind = Kind::left;
  }
  // Neutrals between two of one direction take it (numbers count as right to left here);
  // others take the paragraph's. Spaces at the end of the line take the paragraph's too.
  auto direction = [](Kind k) { return k == Kind::number ? Kind::right : k; };
  for (std::size_t i = 0; i < units.size();) {
    if (units[i].kind != Kind::neutral) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < units.size() && units[j].kind == Kind::neutral) ++j;
    const Kind before = i == 0 ? paragraph : direction(units[i - 1].kind);
    const Kind after = j == units.size() ? paragraph : direction(units[j].kind);
    const Kind resolved = before == after ? before : paragraph;
    for (std::size_t k = i; k < j; ++k) units[k].kind = resolved;
    i = j;
  }
  auto level_of = [&](Kind k) {
    if (!right_to_left) return base + (k == Kind::left ? 0 : k == Kind::right ? 1 : 2);
    return base + (k == Kind::right ? 0 : 1);
  };
  for (const Unit& u : units) {
    const int level = level_of(u.kind);
    if (!u.isolate) {
      levels[u.first] = level;
      continue;
    }
    controls[u.first] = true;
    std::size_t pos = chars[u.first].at;
    const char32_t opener = utf8_decode(text, pos);
    std::size_t inner_end = u.last + 1;
    if (u.last > u.first) {
      std::size_t at = chars[u.last].at;
      if (utf8_decode(text, at) == pop_isolate) {
        controls[u.last] = true;
        inner_end = u.last;
      }
    }
    bool inner_rtl = opener == 0x2067;
    if (opener == 0x2068)
      for (std::size_t k = u.first + 1; k < inner_end; ++k)
        if (chars[k].kind == Kind::left || chars[k].kind == Kind::right) {
          inner_rtl = chars[k].kind == Kind::right;
          break;
        }
    int inner_base = level + 1;
    if ((inner_base % 2 == 1) != inner_rtl) ++inner_base;
    resolve(text, chars, levels, controls, u.first + 1, inner_end, inner_rtl, inner_base);
  }
}

}  // namespace

std::vector<BidiRun> bidi_runs(std::string_view line, bool right_to_left) {
  std::vector<Char> chars = classify(line);
  std::vector<int> levels(chars.size(), 0);
  std::vector<bool> controls(chars.size(), false);
  resolve(line, chars, levels, controls, 0, chars.size(), right_to_left, right_to_left ? 1 : 0);
  // The isolates' marks take no room and are drawn nowhere: they split the runs around them.
  std::vector<BidiRun> runs;
  bool joinable = false;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (controls[i]) {
      joinable = false;
      continue;
    }
    const std::size_t end = i + 1 < chars.size() ? chars[i + 1].at : line.size();
    const int level = levels[i];
    const hb_script_t script = chars[i].script;
    if (joinable && runs.back().level == level &&
        (!real_script(script) || !real_script(static_cast<hb_script_t>(runs.back().script)) ||
         runs.back().script == static_cast<std::uint32_t>(script))) {
      runs.back().span.end = end;
      if (real_script(script)) runs.back().script = script;
    } else {
      runs.push_back({{chars[i].at, end}, level, static_cast<std::uint32_t>(script)});
    }
    joinable = true;
  }
  return runs;
}

}  // namespace dicedare
