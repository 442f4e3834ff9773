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

// What typing or pasting leaves in a one-line field.
TEST(Utf8, TypedTextKeepsWordsApartAndDropsControls) {
  const std::pair<std::string, std::string> cases[] = {
      {"sing\nloud", "sing loud"},             // pasted lines keep their words apart
      {"sing\r\nloud\rnow", "sing loud now"},  // CR LF is one break
      {"sing\tloud", "sing loud"},
      {"a\x1b[31mb\x7f\x01", "a[31mb"},  // C0 controls and DEL
      {"a\xc2\x85"
       "b\xc2\x9f"
       "c",
       "abc"},                                 // C1 controls (NEL, APC)
      {"abc\u202edef\u202c", "abcdef"},        // a right-to-left override and its end
      {"\u2067שלום\u2069 \u202bx", "שלום x"},  // isolates and embeddings
      {"a\xff\xc3"
       "b",
       "ab"},  // invalid bytes, as ever
      {"مرحبا 👩‍👩‍👧 大聲",
       "مرحبا 👩‍👩‍👧 大聲"},  // joiners and every script stay
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(typed_text(in), out) << in;
    EXPECT_TRUE(utf8_valid(typed_text(in)));
  }
}

// At the length limit typing is refused, never cut mid-word; the field shows its cue.
TEST(Utf8, TheLengthLimitRefusesWhatDoesNotFitBackToAWholeWord) {
  struct Case {
    std::string before;
    std::size_t caret;
    std::string typed;
    std::string after;
    bool accepted;
  };
  const Case cases[] = {
      {"", 0, "one two", "one two", true},
      {"", 0, "1234 6789X", "1234 6789X", true},  // exactly the limit
      {"", 0, "sing loud again", "sing loud", false},
      {"", 0, "şğüabcdefgh", "", false},  // one word longer than the room
      {"abcdefghij", 10, "x", "abcdefghij", false},
      {"大聲唱歌大聲唱歌", 24, "歌 x", "大聲唱歌大聲唱歌歌", false},
      {"ab cd", 2, " xy zw", "ab xy cd", false},  // at the caret
  };
  for (const Case& c : cases) {
    InputField f;
    f.max_chars = 10;
    f.text = c.before;
    f.caret = c.caret;
    EXPECT_EQ(Runtime::type_into(f, c.typed, 7.5), c.accepted) << c.typed;
    EXPECT_EQ(f.text, c.after) << c.typed;
    EXPECT_EQ(f.refused_at, c.accepted ? Runtime::no_cue : 7.5) << c.typed;
  }
  InputField f;
  f.max_chars = 3;
  EXPECT_TRUE(Runtime::assign_input(f,
                                    "a\xff"
                                    "bc\xe5\xa4"));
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
