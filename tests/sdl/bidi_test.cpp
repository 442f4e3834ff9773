// Right-to-left text: the direction of a paragraph, the level of each part of a line and the
// order in which the parts stand on screen.

#include "platform/sdl/bidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dicedare {
namespace {

// The line's runs in screen order, left to right, each as "text@level".
std::string on_screen(std::string_view line) {
  std::vector<BidiRun> runs = bidi_runs(line, starts_right_to_left(line));
  to_visual_order(runs, [](const BidiRun& r) { return r.level; });
  std::string out;
  for (const BidiRun& r : runs) {
    if (!out.empty()) out += "|";
    out += std::string(line.substr(r.span.begin, r.span.end - r.span.begin)) + "@" +
           std::to_string(r.level);
  }
  return out;
}

TEST(Bidi, PartsStandInTheOrderOfTheirDirection) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sing loud", "Sing loud@0"},
      {"שיר שמח", "שיר שמח@1"},
      // Left to right with a Hebrew stretch: the stretch reads right to left, its number too.
      {"abc אב 12 גד", "abc @0| גד@1|12@2|אב @1"},
      // Right to left with Latin and a number: those read left to right within it.
      {"אב 12 cd", "cd@2| @1|12@2|אב @1"},
      // An emoji among Arabic words takes their direction; one between scripts the paragraph's.
      {"ارقص 💃 الآن", "ارقص 💃 الآن@1"},
      {"dance 💃 ارقص", "dance 💃 @0|ارقص@1"},
      // Marks stay with their letters, whatever their own script.
      {"مَرْحَبًا", "مَرْحَبًا@1"},
      {"3 dares", "3 dares@0"},
  };
  for (const auto& [line, screen] : cases) EXPECT_EQ(on_screen(line), screen) << line;
}

// Typed names are isolated where the game writes them among other text: a right-to-left name
// keeps its place among the others, and the isolate marks themselves are drawn nowhere.
TEST(Bidi, AnIsolatedNameStaysInItsPlace) {
  const std::string a = "\u2068أحمد\u2069", b = "\u2068سارة\u2069", c = "\u2068Bob\u2069";
  const std::pair<std::string, const char*> cases[] = {
      // Isolated, each name keeps its place and its own direction.
      {"✎ " + a + " · " + b + " · P3", "✎ @0|أحمد@1| · @0|سارة@1| · P3@0"},
      // Without them a line that starts with an Arabic name runs right to left as a whole.
      {"أحمد · سارة · P3", "P3@2|أحمد · سارة · @1"},
      // A name first does not turn the whole line right to left; a number after it stays put.
      {a + " ★ 10   " + c + " ★ 8", "أحمد@1| ★ 10   @0|Bob@2| ★ 8@0"},
      // Inside an Arabic sentence a Latin name reads left to right, in its place.
      {"الفائز " + c + "!", "!@1|Bob@2|الفائز @1"},
      // A closer with no opener, or an opener with no closer, is dropped and harms nothing.
      {"ab\u2069cd", "ab@0|cd@0"},
      {"ab\u2068שלום", "ab@0|שלום@1"},
  };
  for (const auto& [line, screen] : cases) EXPECT_EQ(on_screen(line), screen) << line;
  EXPECT_FALSE(starts_right_to_left(a + " · P2"));
  EXPECT_TRUE(starts_right_to_left(c + " שלום"));
}

TEST(Bidi, TheFirstStrongLetterGivesTheParagraphItsDirection) {
  EXPECT_TRUE(starts_right_to_left("12 שלום world"));
  EXPECT_TRUE(starts_right_to_left("😀 مرحبا"));
  EXPECT_FALSE(starts_right_to_left("hi שלום"));
  EXPECT_FALSE(starts_right_to_left("大聲 שלום"));
  EXPECT_FALSE(starts_right_to_left("123 !?"));
}

}  // namespace
}  // namespace dicedare
