/*
 * Fills the placeholders of a language's text patterns in one pass from left to right. Text put in
 * is not scanned again, so a player named "{n}" stays as typed. A placeholder with an unknown key
 * is copied through, braces included.
 */
#include "board/player_texts.h"

#include <cstdio>

#include "cards/languages.h"

namespace dicedare {

const tables::ProgramTexts& composed_texts_of(std::int32_t language) {
  // Languages count from 1 and the table from 0: language 3 reads entry 2, an unknown one entry 0.
  return tables::program_texts[is_language(language) ? static_cast<std::size_t>(language - 1) : 0];
}

void compose(std::string& out, std::string_view pattern, int number, std::string_view first,
             std::string_view second) {
  // Cleared first, so neither the pattern nor the names may be views of `out` itself.
  out.clear();
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(at));
      break;
    }
    out.append(pattern.substr(at, open - at));
    const std::string_view key = pattern.substr(open + 1, close - open - 1);
    if (key == "n") {
      // Fits the longest 32-bit value, -2147483648: 11 characters and the closing zero.
      char digits[12];
      const int length = std::snprintf(digits, sizeof digits, "%d", number);
      out.append(digits, static_cast<std::size_t>(length > 0 ? length : 0));
    } else if (key == "name" || key == "a") {
      out.append(first);
    } else if (key == "b") {
      out.append(second);
    } else {
      out.append(pattern.substr(open, close - open + 1));
    }
    at = close + 1;
  }
}

std::string isolated(std::string_view name) {
  std::string out = "\u2068";
  out.append(name).append("\u2069");
  return out;
}

}  // namespace dicedare
