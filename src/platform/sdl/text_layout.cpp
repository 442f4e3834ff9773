#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <string>

#include "platform/utf8.h"

namespace dicedare {

namespace {

bool is_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Punctuation that must stay on the line of the character before it.
bool closing(char32_t c) {
  static constexpr std::u32string_view marks =
      U",.!?:;)]}%\u00bb\u2019\u201d\u203a\u203c\u2026\u2047\u2048\u2049\u3001\u3002"
      U"\uff0c\uff0e\uff01\uff1f\uff1a\uff1b\uff09\u300d\u300f\u3011\u3009\u300b\u30fc"
      U"\u30fb\uff5e\u301c";
  return marks.find(c) != std::u32string_view::npos;
}

// Punctuation that must stay on the line of the character after it.
bool opening(char32_t c) {
  static constexpr std::u32string_view marks =
      U"([{\u00a1\u00ab\u00bf\u201a\u201e\u2039\u300c\u300e\u3010\u3008\u300a\uff08";
  return marks.find(c) != std::u32string_view::npos;
}

// Quotation marks that open in one language and close in another (“ opens in English and
// closes in German): the side they lean on tells which they are here.
bool either_way(char32_t c) {
  return c == 0x201c || c == 0x2018;
}

struct Char {
  std::size_t at;
  char32_t c;
};

// Whether the character at k, in its context, opens or closes.
bool opens_at(const std::vector<Char>& chars, std::size_t k) {
  const char32_t c = chars[k].c;
  if (opening(c)) return true;
  return either_way(c) && (k == 0 || is_space(chars[k - 1].c) || opening(chars[k - 1].c));
}
bool closes_at(const std::vector<Char>& chars, std::size_t k) {
  const char32_t c = chars[k].c;
  if (closing(c)) return true;
  return either_way(c) && !opens_at(chars, k);
}

std::vector<Char> decode(std::string_view text, std::size_t begin, std::size_t end) {
  std::vector<Char> out;
  for (std::size_t pos = begin; pos < end;) {
    std::size_t at = pos;
    out.push_back({at, utf8_decode(text, pos)});
  }
  return out;
}

// Whether a line may end before the character at i (after the spaces before it, if any):
// never before closing punctuation nor after opening punctuation, spaces or not between them.
bool may_break_before(const std::vector<Char>& chars, std::size_t i) {
  if (i == 0 || i >= chars.size() || is_space(chars[i].c) || closes_at(chars, i)) return false;
  std::size_t before = i - 1;  // the last character before the spaces
  while (before > 0 && is_space(chars[before].c)) --before;
  if (is_space(chars[before].c)) return false;  // only spaces before: nothing to break from
  if (opens_at(chars, before)) return false;
  // Without a space, only characters of scripts written without spaces part.
  return before + 1 < i || breaks_anywhere(chars[before].c) || breaks_anywhere(chars[i].c);
}

// Where a line may end inside the paragraph: the byte offset of the first character of what
// would become the next line (before its spaces are skipped).
std::vector<std::size_t> break_points(const std::vector<Char>& chars) {
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < chars.size(); ++i)
    if (may_break_before(chars, i)) out.push_back(chars[i].at);
  return out;
}

}  // namespace

bool breaks_anywhere(char32_t c) {
  return (c >= 0x2e80 && c <= 0x2fff) ||  // CJK radicals, Kangxi radicals
         (c >= 0x3000 && c <= 0x30ff) ||  // CJK punctuation, hiragana, katakana
         (c >= 0x3100 && c <= 0x31ff) ||  // bopomofo, katakana extensions
         (c >= 0x3400 && c <= 0x4dbf) ||  // CJK extension A
         (c >= 0x4e00 && c <= 0x9fff) ||  // CJK unified ideographs
         (c >= 0xf900 && c <= 0xfaff) ||  // CJK compatibility ideographs
         (c >= 0xff00 && c <= 0xffef) ||  // fullwidth forms
         (c >= 0x20000 && c <= 0x3ffff);  // CJK extensions B and beyond
}

std::vector<Span> wrap_lines(std::string_view text, int max_width,
                             const std::function<int(std::string_view)>& width_of) {
  std::vector<Span> lines;
  auto fits = [&](std::size_t b, std::size_t e) {
    return max_width <= 0 || width_of(text.substr(b, e - b)) <= max_width;
  };
  std::size_t para_begin = 0;
  while (para_begin <= text.size()) {
    std::size_t para_end = text.find('\n', para_begin);
    if (para_end == std::string_view::npos) para_end = text.size();
    const std::vector<Char> chars = decode(text, para_begin, para_end);
    // Lines are trimmed of spaces at both ends.
    auto skip_spaces = [&](std::size_t at) {
      for (const Char& ch : chars)
        if (ch.at >= at && !is_space(ch.c)) return ch.at;
      return para_end;
    };
    auto trim_end = [&](std::size_t begin, std::size_t end) {
      std::size_t last = begin;
      for (std::size_t k = 0; k < chars.size() && chars[k].at < end; ++k)
        if (chars[k].at >= begin && !is_space(chars[k].c))
          last = k + 1 < chars.size() ? chars[k + 1].at : para_end;
      return last;
    };

    std::vector<std::size_t> breaks = break_points(chars);
    breaks.push_back(para_end);
    std::size_t start = skip_spaces(para_begin);
    if (start >= para_end) lines.push_back({start, start});  // an empty line keeps its height
    std::size_t next = 0;                                    // first break after `start`
    std::size_t guess = 0;  // breaks taken by the line before: the next one is likely alike
    while (start < para_end) {
      while (next < breaks.size() && breaks[next] <= start) ++next;
      // A line grows wider with every break it takes in, so the last break that fits is found
      // from the guess, galloping on, then halving: breaks before `good` fit, from `bad` on
      // none does.
      auto fits_at = [&](std::size_t i) { return fits(start, trim_end(start, breaks[i])); };
      std::size_t good = next, bad = breaks.size();
      if (guess > 0 && next + guess - 1 < bad) {
        const std::size_t probe = next + guess - 1;
        if (fits_at(probe)) {
          good = probe + 1;
        } else {
          bad = probe;
        }
      }
      for (std::size_t step = 1; good < bad;) {
        const std::size_t probe =
            bad == breaks.size() ? std::min(good + step, bad) - 1 : good + (bad - good) / 2;
        if (fits_at(probe)) {
          good = probe + 1;
          step *= 2;
        } else {
          bad = probe;
        }
      }
      std::size_t fit = good > next ? breaks[good - 1] : 0;  // 0: no break fits
      guess = good - next;
      if (fit == 0) {
        // Even the first word is too wide: cut it after as many characters as fit, one at least.
        std::size_t word_end = trim_end(start, next < breaks.size() ? breaks[next] : para_end);
        fit = utf8_next(text, start);
        while (fit < word_end && fits(start, utf8_next(text, fit))) fit = utf8_next(text, fit);
        // Nor before closing punctuation or after opening punctuation, where another cut
        // can be found further back.
        auto bad_cut = [&](std::size_t k) {
          std::size_t after = k, before = k;
          while (after < chars.size() && is_space(chars[after].c)) ++after;
          while (before > 0 && is_space(chars[before - 1].c)) --before;
          return (after < chars.size() && closes_at(chars, after)) ||
                 (before > 0 && opens_at(chars, before - 1));
        };
        std::size_t cut = static_cast<std::size_t>(
            std::lower_bound(chars.begin(), chars.end(), fit,
                             [](const Char& ch, std::size_t at) { return ch.at < at; }) -
            chars.begin());
        while (bad_cut(cut) && chars[cut - 1].at > start) --cut;
        if (!bad_cut(cut)) fit = cut < chars.size() ? chars[cut].at : para_end;
      }
      lines.push_back({start, trim_end(start, fit)});
      start = skip_spaces(fit);
    }
    para_begin = para_end + 1;
  }
  return lines;
}

std::vector<FaceRun> split_runs(std::string_view text,
                                const std::function<int(char32_t)>& face_of) {
  std::vector<FaceRun> runs;
  constexpr int undecided = -2;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t at = pos;
    char32_t c = utf8_decode(text, pos);
    bool neutral = c <= 0x20 || c == 0x7f || c == 0x3000;
    int face = neutral ? undecided : face_of(c);
    if (face == joins_run) {
      neutral = true;
      face = undecided;
    }
    if (runs.empty()) {
      runs.push_back({{at, pos}, face});
    } else if (neutral || runs.back().face == face || runs.back().face == undecided) {
      runs.back().span.end = pos;
      if (runs.back().face == undecided) runs.back().face = face;
    } else {
      runs.push_back({{at, pos}, face});
    }
  }
  for (FaceRun& r : runs)
    if (r.face == undecided) r.face = 0;
  return runs;
}

}  // namespace dicedare
