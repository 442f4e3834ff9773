/*
 * Ties ads to the scene a script runs in. Both request functions return null before doing anything
 * else when the run has no ad service, and both give the ad a sink that carries the serial of the
 * loaded scene, or 0 when there is none.
 */
#include "platform/script_ads.h"

#include "platform/runtime.h"

namespace dicedare {

AdEventSink sink_of(const Script& script) {
  Runtime& rt = script.runtime();
  return {&rt.handover(), rt.scene() ? rt.scene()->serial() : 0};
}

std::shared_ptr<RewardedAd> obtain_rewarded(const Script& script, const std::string& field) {
  Runtime& rt = script.runtime();
  AdService* ads = rt.services().ads;
  if (!ads) return nullptr;
  // Named by scene, object and field: one placement each, whatever the unit ids say.
  const Scene* scene = rt.scene();
  const SceneObject* self = scene ? scene->get(script.self_ref()) : nullptr;
  // Scene 3, object "Shop" and field "ad" give "3/Shop.ad"; without a scene it is "?/.ad".
  const std::string placement = (scene ? std::to_string(scene->number()) : std::string("?")) + "/" +
                                (self ? self->name : std::string()) + "." + field;
  return ads->rewarded_video(sink_of(script), placement);
}

std::shared_ptr<InterstitialAd> request_interstitial(const Script& script,
                                                     const std::string& unit_id,
                                                     std::function<void()> on_closed) {
  AdService* ads = script.runtime().services().ads;
  if (!ads) return nullptr;
  auto ad = ads->interstitial(unit_id, sink_of(script));
  // The handler is registered before the load starts, so that it is in place for whatever the load
  // brings.
  ad->on_closed(std::move(on_closed));
  ad->load();
  return ad;
}

}  // namespace dicedare
