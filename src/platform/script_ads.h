#pragma once
// Helpers that tie the ad service to a script: the ads it creates send their events to the
// script's scene, so a handler never runs once that scene has ended.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"

namespace dicedare {

class Script;

// The hand-over sink of the scene `script` belongs to.
AdEventSink sink_of(const Script& script);

// The rewarded-video object of the placement that `script` keeps in its field `field`: the
// same object at every load of the scene, with handlers only of the scene now loaded. Null when
// the run has no ad service.
std::shared_ptr<RewardedAd> obtain_rewarded(const Script& script, const std::string& field);

// The interstitial a script shows: loaded when the scene asks for it, and loaded again each time
// it closes, so that the next show has one ready. Lives as a member of its script.
class ScriptInterstitial {
 public:
  // Creates the interstitial of `unit_id` for `script` and loads it (nothing when the run has
  // no ad service). `unit_id` is the script's own field, read again at every reload.
  void load(const Script& script, const std::string& unit_id);
  // Shows the one loaded, if there is one.
  void show();

 private:
  std::shared_ptr<InterstitialAd> ad_;
};

}  // namespace dicedare
