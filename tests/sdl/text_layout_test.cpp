// Line breaking and face runs, with a font of fixed widths: every character is 10 units wide.

#include "platform/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

namespace dicedare {
namespace {

std::vector<std::string> wrap(const std::string& text, int width) {
  auto measure = [](std::string_view s) { return static_cast<int>(utf8_length(s)) * 10; };
  std::vector<std::string> out;
  for (const Span& line : wrap_lines(text, width, measure))
    out.push_back(text.substr(line.begin, line.end - line.begin));
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsAtSpacesBetweenCjkCharactersAndAtNewlines) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"sing a song", 0, {"sing a song"}},  // no width: no wrapping
      {"sing a song", 200, {"sing a song"}},
      {"sing a song", 60, {"sing a", "song"}},
      {"sing   a   song", 60, {"sing", "a", "song"}},  // spaces at the break are dropped
      {"  sing  ", 200, {"sing"}},
      {"one\ntwo three", 200, {"one", "two three"}},
      {"one\n\ntwo", 200, {"one", "", "two"}},             // a blank line is kept
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},          // a word wider than the line is cut
      {"大聲唱歌吧", 30, {"大聲唱", "歌吧"}},              // Han breaks between any two
      {"唱歌。好嗎？", 20, {"唱", "歌。", "好", "嗎？"}},  // never before closing punctuation
      {"「唱歌」吧", 30, {"「唱", "歌」吧"}},              // nor after opening punctuation
      {"Sing 大聲唱歌 now", 70, {"Sing 大聲", "唱歌 now"}},
      {"¿Cuál es? ¡Baila!", 90, {"¿Cuál es?", "¡Baila!"}},
      // A space before closing or after opening punctuation is no place to break either.
      {"ayak mı ?", 80, {"ayak", "mı ?"}},
      {"dis « oui » vite", 90, {"dis", "« oui »", "vite"}},
      {"( a b )", 50, {"( a", "b )"}},
      {"tu\u202f? oui", 40, {"tu\u202f?", "oui"}},  // a no-break space holds anywhere
      {"P1\u00a0\u2605\u00a08   P2\u00a0\u2605\u00a00",
       60,
       {"P1\u00a0\u2605\u00a08", "P2\u00a0\u2605\u00a00"}},
      // A word cut for want of room is not cut there either, when a cut further back exists.
      {"abcde!!", 60, {"abcd", "e!!"}},
      {"x«abcdef", 20, {"x", "«a", "bc", "de", "f"}},
      // “ opens in English, closes in German: the side it leans on tells.
      {"„Ja“ sagen", 50, {"„Ja“", "sagen"}},
      {"say “yes” now", 80, {"say", "“yes”", "now"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text << " @ " << c.width;
}

TEST(TextLayout, RunsChangeFaceOnlyWhereACharacterNeedsAnother) {
  // Face 1 for Han, face 0 for the rest; spaces take the face of the run they stand in.
  auto face = [](char32_t c) { return breaks_anywhere(c) ? 1 : 0; };
  const std::string text = "Sing 大聲 唱歌 now!";
  std::vector<std::pair<std::string, int>> runs;
  for (const FaceRun& r : split_runs(text, face))
    runs.emplace_back(text.substr(r.span.begin, r.span.end - r.span.begin), r.face);
  const std::vector<std::pair<std::string, int>> want = {
      {"Sing ", 0}, {"大聲 唱歌 ", 1}, {"now!", 0}};
  EXPECT_EQ(runs, want);
  // Leading spaces join the first run that needs a face; an all-space text uses face 0.
  const auto lead = split_runs("  大", face);
  ASSERT_EQ(lead.size(), 1u);
  EXPECT_EQ(lead[0].face, 1);
  EXPECT_EQ(split_runs("   ", face).at(0).face, 0);
}

}  // namespace
}  // namespace dicedare
