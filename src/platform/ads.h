#pragma once
// Advertising behind one interface: rewarded videos and interstitials. The service may work on
// threads of its own; every event it raises is handed to the scene thread through the sink the
// ad was created with, and dropped there when that scene has ended.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace dicedare {

class HandoverQueue;
class Runtime;

// Where an ad's events go: the runtime's hand-over queue, tagged with the scene they belong to.
struct AdEventSink {
  HandoverQueue* queue = nullptr;
  std::uint64_t scene_serial = 0;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // Handlers run on the scene thread, in the order registered.
  virtual void on_rewarded(std::function<void(const AdReward&)> handler) = 0;
  virtual void on_closed(std::function<void()> handler) = 0;
  // Requests an ad for the unit (a default request: no targeting, keywords or extras).
  virtual void load(const std::string& unit_id) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void on_closed(std::function<void()> handler) = 0;
  virtual void load() = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
};

// What a full-screen ad on show looks like, for the renderer and the automation driver.
struct AdOverlay {
  bool showing = false;
  bool rewarded = false;
  std::string unit_id;
  double seconds_left = 0;  // until the ad has been watched to the end
  bool can_close = true;
};

// Where the ad on show sits over a scene of that logical size, and its close button.
struct AdArea {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
AdArea ad_panel_area(float scene_w, float scene_h);
AdArea ad_close_area(float scene_w, float scene_h);

class AdService;
// A player's tap at a logical point of the scene. While an ad is on show it takes every tap,
// and one on its close button closes it; otherwise the tap goes to the scene. The window and
// the automation driver both tap through here.
void player_tap(Runtime& runtime, AdService* ads, float x, float y);

class AdService {
 public:
  virtual ~AdService() = default;
  // The rewarded-video object of a placement. A named placement keeps its object from one
  // load of its scene to the next, as a real service's object outlives the scene: obtaining it
  // again hands it to the new scene, whose handlers replace those of the ended one, so an ad
  // on show across a scene load pays into the new scene. An unnamed placement always gets a
  // new object.
  virtual std::shared_ptr<RewardedAd> rewarded_video(AdEventSink sink,
                                                     const std::string& placement = {}) = 0;
  virtual std::shared_ptr<InterstitialAd> interstitial(const std::string& unit_id,
                                                       AdEventSink sink) = 0;
  // The ad on show, if any.
  virtual AdOverlay overlay() const = 0;
  // Advances the ad on show by `dt` seconds of watching.
  virtual void advance(double dt) = 0;
  // Seconds of advance() until a pending load completes by itself; infinity when none does
  // (loads on a worker thread hand their events over instead).
  virtual double next_load_in() const { return std::numeric_limits<double>::infinity(); }
  // The player closes the ad on show.
  virtual void close_overlay() = 0;
  // A new run begins: every ad of the old one is forgotten.
  virtual void reset() = 0;
  // Stops worker threads before the program ends.
  virtual void shutdown() = 0;
};

// The game's own ad service: no network; loads complete after a delay on a worker thread.
// With `enabled` false every load fails and nothing is ever shown. With `game_time` loads
// complete by the game time that advance() counts, so a scripted run gives the same ads every
// time; otherwise by the wall clock.
std::unique_ptr<AdService> make_local_ad_service(bool enabled, bool game_time = false);

}  // namespace dicedare
