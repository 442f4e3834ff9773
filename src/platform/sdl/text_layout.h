#pragma once
// Breaking a text into lines that fit a width, and into runs that one face can draw. Pure
// text logic: widths come from a measuring function, faces from a lookup, so it runs and is
// tested without any font.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace dicedare {

// A byte range of the text.
struct Span {
  std::size_t begin = 0, end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// Characters of scripts written without spaces (Han, kana, fullwidth forms): a line may break
// before or after any of them.
bool breaks_anywhere(char32_t c);

// Lines of the text, each no wider than `max_width` where that is possible. Lines break at
// '\n', after spaces and between characters of scripts written without spaces, but never
// before closing punctuation such as "," "。" "?" or "»", nor after opening punctuation such as
// "«" "「" or "¿", whether spaces stand between or not; a word wider than a whole line is cut
// between characters. Spaces at the ends of a wrapped line are left out of it. With
// `max_width` <= 0 lines break only at '\n'.
std::vector<Span> wrap_lines(std::string_view text, int max_width,
                             const std::function<int(std::string_view)>& width_of);

// Maximal runs of characters drawn with the same face: `face_of` gives each character's
// face; spaces and controls join the run they stand in, so they never split one, and so does a
// character for which it gives `joins_run` (a combining mark, an emoji's joiner).
struct FaceRun {
  Span span;
  int face = 0;
};
inline constexpr int joins_run = -3;
std::vector<FaceRun> split_runs(std::string_view text, const std::function<int(char32_t)>& face_of);

}  // namespace dicedare
