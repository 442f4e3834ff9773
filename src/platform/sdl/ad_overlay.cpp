// The ad on show: it covers the whole scene until the player closes it.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/looks.h"

namespace dicedare {

// Both boxes are in scene coordinates, the close button's included, although it is drawn as part
// of the panel.
AdLayout ad_layout(float scene_w, float scene_h) {
  const AdArea panel = ad_panel_area(scene_w, scene_h), close = ad_close_area(scene_w, scene_h);
  return {{panel.x, panel.y, panel.w, panel.h}, {close.x, close.y, close.w, close.h}};
}

AdCaptions ad_captions(const AdOverlay& ad, const SystemTexts& texts) {
  AdCaptions t;
  // Rounds up so that 0 appears only when no time is left: 4.2 seconds reads as 5 and 0.3 as 1.
  // Negative time counts as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad.seconds_left)));
  t.title = texts.advert_title;
  t.line = ad.rewarded ? texts.advert_rewarded : texts.advert_goes_on;
  t.countdown = seconds > 0 ? filled_in(texts.advert_ends_in, "n", std::to_string(seconds))
                            : std::string(texts.advert_can_close);
  // Without a reward the note stays empty, which makes draw_ad_overlay leave out its text.
  if (ad.rewarded) t.note = seconds > 0 ? texts.advert_watch_to_end : texts.advert_reward_earned;
  return t;
}

// Paints from back to front: the dimmed scene, the panel picture, then the texts. Shapes in the
// picture are placed relative to the panel's corner, texts in scene coordinates.
void draw_ad_overlay(Canvas& c, const AdOverlay& ad, const SystemTexts& texts, float scene_w,
                     float scene_h) {
  const AdCaptions captions = ad_captions(ad, texts);
  const AdLayout layout = ad_layout(scene_w, scene_h);
  const Box& p = layout.panel;
  c.rect({0, 0, scene_w, scene_h}, {6, 4, 14, 190});

  TextStyle title;
  // Text grows with the panel within limits: a height of 400 gives a title of 30, while 200 gives
  // 18 instead of 15.
  title.size = std::clamp(p.h * 0.075f, 18.0f, 40.0f);
  title.bold = true;
  title.wrap = false;
  TextStyle small;
  small.size = std::clamp(p.h * 0.04f, 12.0f, 22.0f);
  small.wrap = false;
  // The panel with its "video": a bright screen with a play mark.
  const float top = 24 + title.size * 1.5f + small.size * 1.6f;
  // The screen starts below the two text lines and ends at 74% of the panel's height. At height
  // 400 the text sizes are 30 and 16, so top is 94.6 and the screen is 201.4 high. With the
  // smallest text sizes, its height is positive only for panels taller than about 95.
  const Box screen{28, top, p.w - 56, p.h * 0.74f - top};
  const float tri = std::min(screen.w, screen.h) * 0.16f;
  const Box& x = layout.close;
  // Moves the button into the panel's coordinates, because drawing the picture at the panel's
  // corner adds that offset again.
  const Box close{x.x - p.x, x.y - p.y, x.w, x.h};
  Picture panel;
  panel.shadow({0, 10, p.w, p.h}, 22, 28, with_alpha(palette::shadow, 160))
      .fill({0, 0, p.w, p.h}, 22, {250, 249, 255, 255})
      .fill(screen, 16, {84, 62, 200, 255})
      .fill({screen.x + 6, screen.y + 6, screen.w - 12, screen.h * 0.45f}, 12, {255, 255, 255, 30})
      .fill({screen.cx() - tri * 1.3f, screen.cy() - tri * 1.3f, tri * 2.6f, tri * 2.6f},
            tri * 1.3f, {255, 255, 255, 60})
      .polygon({{screen.cx() - tri * 0.5f, screen.cy() - tri * 0.75f},
                {screen.cx() + tri * 0.8f, screen.cy()},
                {screen.cx() - tri * 0.5f, screen.cy() + tri * 0.75f}},
               palette::white)
      // The close button, top right; faded while the ad cannot be closed.
      .fill(close, close.w / 2, ad.can_close ? Color{34, 30, 48, 230} : Color{150, 148, 165, 150})
      .glyph(close.moved(0, -close.h * 0.04f), "\u00d7", close.h * 0.62f, true, palette::white);
  c.draw(panel, p.x, p.y);

  // The title's width leaves out the close button's, so that the two do not overlap.
  c.text({p.x + 24, p.y + 14, p.w - 48 - x.w, title.size * 1.6f}, captions.title, title,
         palette::ink);
  c.text({p.x + 24, p.y + 14 + title.size * 1.5f, p.w - 48, small.size * 1.5f}, captions.line,
         small, palette::placeholder);

  // The countdown, and what a rewarded ad asks of the player.
  TextStyle count;
  count.size = std::clamp(p.h * 0.06f, 16.0f, 32.0f);
  count.bold = true;
  count.wrap = false;
  // Turns the screen's lower edge back into scene coordinates. For a panel 400 high, the area
  // below is 84 high, and the countdown and the note get 42 each.
  const float lower_y = p.y + screen.y + screen.h + 8;
  const Box lower{p.x + 24, lower_y, p.w - 48, p.y + p.h - lower_y - 12};
  // The colour changes at the same moment as the caption, since any time above zero rounds up to
  // at least 1.
  c.text({lower.x, lower.y, lower.w, lower.h * 0.5f}, captions.countdown, count,
         ad.seconds_left > 0 ? Color{84, 62, 200, 255} : Color{34, 160, 90, 255});
  if (!captions.note.empty()) {
    // Wrapping is turned on in a copy, so the small style itself keeps to one line.
    TextStyle note = small;
    note.wrap = true;
    c.text({lower.x, lower.y + lower.h * 0.5f, lower.w, lower.h * 0.5f}, captions.note, note,
           palette::ink);
  }
}

}  // namespace dicedare
