// The ad on show: it covers the whole scene until the player closes it.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/looks.h"

namespace dicedare {

AdLayout ad_layout(float scene_w, float scene_h) {
  AdLayout l;
  const float w = std::min(scene_w * 0.66f, scene_h * 1.25f), h = scene_h * 0.76f;
  l.panel = {(scene_w - w) / 2, (scene_h - h) / 2, w, h};
  const float close = std::clamp(scene_h * 0.075f, 36.0f, 64.0f);
  l.close = {l.panel.x + l.panel.w - close - 14, l.panel.y + 14, close, close};
  return l;
}

void draw_ad_overlay(Canvas& c, const AdOverlay& ad, float scene_w, float scene_h) {
  const AdLayout l = ad_layout(scene_w, scene_h);
  const Box& p = l.panel;
  c.fill({0, 0, scene_w, scene_h}, 0, {6, 4, 14, 190});
  c.shadow(p.moved(0, 10), 22, 28, with_alpha(palette::shadow, 160));
  c.fill(p, 22, {250, 249, 255, 255});

  TextStyle title;
  title.size = std::clamp(p.h * 0.075f, 18.0f, 40.0f);
  title.bold = true;
  title.wrap = false;
  c.text({p.x + 24, p.y + 14, p.w - 48 - l.close.w, title.size * 1.6f}, "Advertisement", title,
         palette::ink);
  TextStyle small;
  small.size = std::clamp(p.h * 0.04f, 12.0f, 22.0f);
  small.wrap = false;
  c.text({p.x + 24, p.y + 14 + title.size * 1.5f, p.w - 48, small.size * 1.5f}, ad.unit_id, small,
         palette::placeholder);

  // The "video": a bright panel with a play mark.
  const float top = p.y + 24 + title.size * 1.5f + small.size * 1.6f;
  const Box screen{p.x + 28, top, p.w - 56, p.y + p.h * 0.74f - top};
  c.fill(screen, 16, {84, 62, 200, 255});
  c.fill({screen.x + 6, screen.y + 6, screen.w - 12, screen.h * 0.45f}, 12, {255, 255, 255, 30});
  const float tri = std::min(screen.w, screen.h) * 0.16f;
  c.fill({screen.cx() - tri * 1.3f, screen.cy() - tri * 1.3f, tri * 2.6f, tri * 2.6f}, tri * 1.3f,
         {255, 255, 255, 60});
  c.polygon({{screen.cx() - tri * 0.5f, screen.cy() - tri * 0.75f},
             {screen.cx() + tri * 0.8f, screen.cy()},
             {screen.cx() - tri * 0.5f, screen.cy() + tri * 0.75f}},
            palette::white);

  // The countdown, and what a rewarded ad asks of the player.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad.seconds_left)));
  TextStyle count;
  count.size = std::clamp(p.h * 0.06f, 16.0f, 32.0f);
  count.bold = true;
  count.wrap = false;
  const Box lower{p.x + 24, screen.y + screen.h + 8, p.w - 48, p.y + p.h - screen.y - screen.h - 20};
  const Box count_box{lower.x, lower.y, lower.w, lower.h * 0.5f};
  c.text(count_box, seconds > 0 ? std::to_string(seconds) + " s" : "0 s", count,
         seconds > 0 ? Color{84, 62, 200, 255} : Color{34, 160, 90, 255});
  if (ad.rewarded) {
    TextStyle note = small;
    note.wrap = true;
    c.text({lower.x, lower.y + lower.h * 0.5f, lower.w, lower.h * 0.5f},
           seconds > 0 ? "Watch to the end to earn your reward" : "Reward earned!", note,
           palette::ink);
  }

  // The close button, top right.
  const Box& x = l.close;
  const Color face = ad.can_close ? Color{34, 30, 48, 230} : Color{150, 148, 165, 150};
  c.fill(x, x.w / 2, face);
  TextStyle mark;
  mark.size = x.h * 0.62f;
  mark.bold = true;
  mark.wrap = false;
  c.text(x.moved(0, -x.h * 0.04f), "\u00d7", mark, palette::white);
}

}  // namespace dicedare
