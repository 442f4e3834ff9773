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

void ScriptInterstitial::load(const Script& script, const std::string& unit_id) {
  AdService* ads = script.runtime().services().ads;
  if (!ads) {
    ad_ = nullptr;
    return;
  }
  ad_ = ads->interstitial(unit_id, sink_of(script));
  // The handler runs on the scene's hand-over, so never after the script is gone.
  ad_->on_closed([this, &script, &unit_id] { load(script, unit_id); });
  ad_->load();
}

void ScriptInterstitial::show() {
  if (ad_) ad_->show();
}

}  // namespace dicedare
