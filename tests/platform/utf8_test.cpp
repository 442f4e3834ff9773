#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/utf8.h"

namespace dicedare {
namespace {

TEST(Utf8, CleaningDropsEveryInvalidSequenceAndControlCharacter) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"sıra şarkı", "sıra şarkı"},
      {"\xff\xfe" "a", "a"},                     // stray bytes
      {"a\xc3", "a"},                            // sequence cut short
      {"\xc0\xaf", ""},                          // overlong '/'
      {"\xed\xa0\x80x", "x"},                    // a surrogate
      {"\xf4\x90\x80\x80y", "y"},                // above U+10FFFF
      {"\x80\x80z", "z"},                        // lone continuation bytes
      {"line\nbreak\ttab\x1b", "linebreaktab"},  // no control characters in a field
      {"大聲唱歌 ō", "大聲唱歌 ō"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_clean(c.in), c.out) << c.in;
    EXPECT_TRUE(utf8_valid(utf8_clean(c.in)));
  }
}

TEST(Utf8, InputIsCutAtACharacterBoundaryWithinTheFieldLength) {
  InputField f;
  f.max_chars = 3;
  Runtime::assign_input(f, "şğüabc");
  EXPECT_EQ(f.text, "şğü");
  Runtime::assign_input(f, "大聲唱歌");
  EXPECT_EQ(f.text, "大聲唱");
  Runtime::assign_input(f, "a\xff" "bc\xe5\xa4");
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(f.caret, f.text.size());
}

TEST(Utf8, CursorStepsWholeCharacters) {
  const std::string s = "aı大😀";
  std::size_t p = s.size();
  p = utf8_prev(s, p);
  EXPECT_EQ(s.substr(p), "😀");
  p = utf8_prev(s, p);
  EXPECT_EQ(s.substr(p), "大😀");
  EXPECT_EQ(utf8_next(s, 1), 3u);
  EXPECT_EQ(utf8_length(s), 4u);
  EXPECT_EQ(utf8_prefix_bytes(s, 2), 3u);
}

}  // namespace
}  // namespace dicedare
