#pragma once
// The texts the platform shows by itself (the ad on show, the note that progress is not being
// saved, the dialog of a second start, the page's notices), in the player's language. The
// platform knows no language: the game hands it the texts of the current one, and until it
// does they are empty.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace dicedare {

// A word of the scenes for a control that shows a sign (`spoken`: "close") and the text a
// screen reader says for it in the chosen language.
struct SpokenWord {
  std::string_view word, text;
};

struct SystemTexts {
  std::string_view language;  // the tag of their language ("en", "de", ...)
  // The ad on show: its title, the line under it for a rewarded or another ad, the countdown
  // ("{n}": the seconds left), what it says once it can be closed, and what a rewarded ad asks
  // before its end and says after.
  std::string_view advert_title, advert_rewarded, advert_goes_on, advert_ends_in, advert_can_close,
      advert_watch_to_end, advert_reward_earned;
  std::string_view not_saved;          // the note while the store cannot write
  std::string_view not_saved_closing;  // the same note as the game closes without saving
  std::string_view already_running;    // another game holds the data folder "{dir}"
  // The page's notices about the browser's storage: it keeps nothing, it cannot write for now,
  // it writes again, a damaged store was put aside.
  std::string_view page_no_storage, page_not_saved, page_saved_again, page_put_aside;
  // What a screen reader calls the controls that show a sign rather than words, by the word
  // their scene gives them (a scene object's `spoken`).
  std::span<const SpokenWord> spoken;
};

// `text` with every "{name}" in it replaced by `value`.
inline std::string filled_in(std::string_view text, std::string_view name, std::string_view value) {
  const std::string mark = "{" + std::string(name) + "}";
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(mark, at);
    out.append(text.substr(at, found == std::string_view::npos ? found : found - at));
    if (found == std::string_view::npos) return out;
    out.append(value);
    at = found + mark.size();
  }
}

}  // namespace dicedare
