/*
 * Places the ad panel and its close button over the scene and decides whether a tap goes to the ad
 * or to the scene.
 */
#include <algorithm>

#include "platform/ads.h"
#include "platform/runtime.h"

namespace dicedare {

AdArea ad_panel_area(float scene_w, float scene_h) {
  // A 1600 by 900 scene gives a panel of 1056 by 684 at (272, 108).
  const float w = std::min(scene_w * 0.66f, scene_h * 1.25f), h = scene_h * 0.76f;
  return {(scene_w - w) / 2, (scene_h - h) / 2, w, h};
}

AdArea ad_close_area(float scene_w, float scene_h) {
  const AdArea panel = ad_panel_area(scene_w, scene_h);
  // Kept between 36 and 64 units: a height of 900 asks for 67.5 and gets 64.
  const float close = std::clamp(scene_h * 0.075f, 36.0f, 64.0f);
  return {panel.x + panel.w - close - 14, panel.y + 14, close, close};
}

void player_tap(Runtime& runtime, AdService* ads, float x, float y) {
  if (ads) {
    const AdOverlay ad = ads->overlay();
    if (ad.showing) {
      const Scene* scene = runtime.scene();
      if (ad.can_close && scene && ad_close_area(scene->width(), scene->height()).contains(x, y))
        ads->close_overlay();
      // Returns even when the tap missed the button, so nothing beneath the ad reacts.
      return;
    }
  }
  runtime.tap_at(x, y);
}

}  // namespace dicedare
