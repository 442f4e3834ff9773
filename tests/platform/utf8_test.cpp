#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace dicedare {
namespace {

TEST(Utf8, CleaningDropsEveryInvalidSequenceAndControlCharacter) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"sıra şarkı", "sıra şarkı"},
      {"\xff\xfe"
       "a",
       "a"},                                     // stray bytes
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

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Past the length limit a field keeps what fits, never half a character, ending at a word's end
// when one is close; a field that keeps text whole keeps none of it. Either way the cue shows.
TEST(Utf8, TheLengthLimitKeepsWhatFitsBetweenWholeCharactersAndWords) {
  const std::string sixty = repeat("a", 60);
  const std::string e_acute = "e\u0301";         // e and a combining accent
  const std::string family = "👩\u200d👩\u200d👧";  // one emoji of five characters
  const std::string flags = "\U0001F1EB\U0001F1F7\U0001F1EE\U0001F1F9";  // FR, IT
  struct Case {
    const char* what;
    std::string before;
    std::string typed;
    std::string after;
    bool keep_whole = false;
  };
  const Case cases[] = {
      {"fits", "", "one two", "one two"},
      {"exactly the limit", "", sixty, sixty},
      {"a long word", "", repeat("b", 70), repeat("b", 60)},
      {"back to the word's end", "", repeat("word ", 14), repeat("word ", 11) + "word"},
      {"the word's end too far back", "", "go " + repeat("c", 67), "go " + repeat("c", 57)},
      {"a space right at the limit", "", sixty + " more", sixty},
      {"a letter with its accent", "", repeat("a", 59) + e_acute + "xyz", repeat("a", 59)},
      {"an emoji sequence", "", repeat("a", 57) + family, repeat("a", 57)},
      {"a flag's two halves", "", repeat("a", 57) + flags, repeat("a", 57) + flags.substr(0, 8)},
      {"a full field", sixty, "x", sixty},
      {"the room left", repeat("a", 50), " twelve chars", repeat("a", 50) + " twelve"},
      {"a name too long", "", "Maximilianusxy", "", true},
      {"a name with a space", "Anna", " Katharina Maria", "Anna", true},
      {"a name that fits", "", "Anna Maria", "Anna Maria", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputField f;
    f.max_chars = c.keep_whole ? 12 : 60;
    f.keep_whole = c.keep_whole;
    f.text = c.before;
    f.caret = c.before.size();
    const bool fits = c.before + c.typed == c.after;
    EXPECT_EQ(Runtime::type_into(f, c.typed, 7.5), fits);
    EXPECT_EQ(f.text, c.after);
    EXPECT_EQ(f.caret, f.text.size());
    EXPECT_EQ(f.refused_at, fits ? Runtime::no_cue : 7.5);
  }
  InputField f;
  f.max_chars = 10;
  f.text = "ab cd";
  f.caret = 2;
  EXPECT_FALSE(Runtime::type_into(f, " xy zw", 1));  // at the caret
  EXPECT_EQ(f.text, "ab xy cd");
  f.max_chars = 3;
  EXPECT_TRUE(Runtime::assign_input(f,
                                    "a\xff"
                                    "bc\xe5\xa4"));
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(f.caret, f.text.size());
}

// An editor outside the game (the page's text element) says what it holds around its caret;
// the field takes the one stretch that changed, placed by the caret, and types it by its rules.
TEST(Utf8, AnOutsideEditorsTextIsTypedByTheFieldsRules) {
  struct Step {
    std::string before, after;  // what the editor holds around its caret
    bool composing = false;
    // The field then: its text, the caret's byte offset, the composition, whether it all fit.
    std::string text;
    std::size_t caret;
    std::string composition;
    bool fits = true;
  };
  struct Case {
    const char* what;
    std::string start;
    std::size_t max_chars;
    bool keep_whole;
    std::vector<Step> steps;
  };
  const std::string sixty = repeat("a", 60);
  const Case cases[] = {
      {"a letter typed at the end", "ab", 60, false, {{"abc", "", false, "abc", 3, ""}}},
      {"a repeated letter typed amid its twins",
       "aa",
       60,
       false,
       {{"a", "", false, "a", 1, ""}, {"aa", "a", false, "aaa", 2, ""}}},
      {"a backspace and a delete",
       "héllo",
       60,
       false,
       {{"h", "llo", false, "hllo", 1, ""}, {"h", "lo", false, "hlo", 1, ""}}},
      {"an accent changed in place: whole characters",
       "é",
       60,
       false,
       {{"è", "", false, "è", 2, ""}}},
      {"the caret moved alone", "abc", 60, false, {{"a", "bc", false, "abc", 1, ""}}},
      {"an editor's caret said to be inside a character",
       "é",
       60,
       false,
       {{"\xc3", "\xa9", false, "é", 2, ""}}},
      {"autocorrect replaces a word",
       "teh cat",
       60,
       false,
       {{"the", " cat", false, "the cat", 3, ""}}},
      {"pinyin composes, then lands whole",
       "我",
       60,
       false,
       {{"我n", "", true, "我", 3, "n"},
        {"我ni", "", true, "我", 3, "ni"},
        {"我你", "", false, "我你", 6, ""}}},
      // The composition covers what differs: the word's unchanged start stays typed text.
      {"a typed word taken up again to be changed",
       "hello wrld",
       60,
       false,
       {{"hello world", "", true, "hello w", 7, "orld"},
        {"hello world", "", false, "hello world", 11, ""}}},
      {"the 61st character typed is refused",
       sixty,
       60,
       false,
       {{sixty + "b", "", false, sixty, 60, "", false}}},
      {"a long paste keeps what fits, to a word's end",
       "",
       60,
       false,
       {{repeat("word ", 14), "", false, repeat("word ", 11) + "word", 59, "", false}}},
      {"a name too long is refused whole",
       "Ann",
       12,
       true,
       {{"Ann Katharina", "", false, "Ann", 3, "", false}}},
      {"a line break pasted becomes a space", "a", 60, false, {{"a\nb", "", false, "a b", 3, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputField f;
    f.text = c.start;
    f.caret = c.start.size();
    f.max_chars = c.max_chars;
    f.keep_whole = c.keep_whole;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.before + "|" + s.after);
      EXPECT_EQ(Runtime::take_edit(f, s.before, s.after, s.composing, 2.0), s.fits);
      EXPECT_EQ(f.text, s.text);
      EXPECT_EQ(f.caret, s.caret);
      EXPECT_EQ(f.composition, s.composition);
      EXPECT_EQ(f.refused_at, s.fits ? Runtime::no_cue : 2.0);
    }
  }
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
