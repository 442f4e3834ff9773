#pragma once
// Right-to-left text in a line: which parts run right to left (Arabic, Hebrew and what stands
// among them) and in which order the parts stand on screen. HarfBuzz shapes each part but
// leaves the order of the parts to us; this is the core of the Unicode bidirectional algorithm
// for the one line of a typed dare: paragraph direction from the first strong letter, numbers
// kept left to right, neutrals taking the direction around them, and the parts reordered by
// level. Characters' scripts and categories come from HarfBuzz's Unicode data.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/text_layout.h"

namespace dicedare {

// A part of a line that keeps one level and one script. Odd levels run right to left.
struct BidiRun {
  Span span;
  int level = 0;
  std::uint32_t script = 0;  // the ISO 15924 tag, as HarfBuzz gives it ('Arab', 'Latn', ...)
};

// Whether the text's first strong letter is of a right-to-left script.
bool starts_right_to_left(std::string_view text);

// The runs of one line of valid UTF-8, in logical order, in a paragraph that runs right to left
// or not.
std::vector<BidiRun> bidi_runs(std::string_view line, bool right_to_left);

// Reorders items with levels into the order they stand on screen, left to right: from the
// highest level down to the lowest odd one, each stretch at that level or above is reversed.
template <class T, class LevelOf>
void to_visual_order(std::vector<T>& items, LevelOf level_of) {
  int highest = 0, lowest_odd = 1 << 30;
  for (const T& item : items) {
    const int level = level_of(item);
    highest = std::max(highest, level);
    if (level % 2 == 1) lowest_odd = std::min(lowest_odd, level);
  }
  for (int level = highest; level >= lowest_odd && level > 0; --level) {
    for (std::size_t i = 0; i < items.size();) {
      if (level_of(items[i]) < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < items.size() && level_of(items[j]) >= level) ++j;
      std::reverse(items.begin() + static_cast<std::ptrdiff_t>(i),
                   items.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

// Characters that belong to the one before them whatever they are: combining marks, the
// zero-width joiner, variation selectors, emoji skin tones and tags.
bool joins_previous(char32_t c);

}  // namespace dicedare
