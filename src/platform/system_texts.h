#pragma once
// The texts the platform shows by itself (the ad on show, the note that progress is not being
// saved, the dialog of a second start, the page's notices), in the player's language. The
// platform knows no language: the game hands it the texts of the current one, and until it
// does they are empty.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace dicedare {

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
  // What a screen reader calls the controls that show a sign rather than words (a scene
  // object's `spoken`): a panel's close button, a "?" button, the about button, the dice, the
  // language button and grid, the sound button and a custom dare's choose button.
  std::string_view spoken_close, spoken_info, spoken_about, spoken_dice, spoken_language,
      spoken_languages, spoken_sound, spoken_choose;
};

// The scene's name for each spoken word, and the text it is said with.
inline constexpr std::pair<std::string_view, std::string_view SystemTexts::*> spoken_words[] = {
    {"close", &SystemTexts::spoken_close},       {"info", &SystemTexts::spoken_info},
    {"about", &SystemTexts::spoken_about},       {"dice", &SystemTexts::spoken_dice},
    {"language", &SystemTexts::spoken_language}, {"languages", &SystemTexts::spoken_languages},
    {"sound", &SystemTexts::spoken_sound},       {"choose", &SystemTexts::spoken_choose},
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
