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

// Creates an interstitial for `unit_id`, registers `on_closed` and loads it. Null when the run
// has no ad service.
std::shared_ptr<InterstitialAd> request_interstitial(const Script& script,
                                                     const std::string& unit_id,
                                                     std::function<void()> on_closed);

}  // namespace dicedare
