#pragma once
// The game's own ad service: no network and no SDK. A load completes after a delay on the
// service's worker thread and fills by a seeded draw; the ad on show is an overlay whose watch
// time the scene thread counts down. Every event goes through the ad's hand-over sink.
// The controls at the end let tests and the automation driver steer it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads.h"

namespace dicedare {

struct LocalAdSettings {
  bool enabled = true;               // false: every load fails at once, nothing is ever shown
  double load_delay = 1.5;           // seconds from load() until the ad has loaded or failed
  double fill_rate = 1.0;            // share of loads that get an ad, 0..1
  double rewarded_length = 5.0;      // seconds of watching that earn the reward
  double interstitial_length = 3.0;  // closable at once all the same
  std::uint64_t seed = 1;            // of the fill draws
  // Loads complete by game time, counted by advance(), on the scene thread: the same run gives
  // the same ads every time. Otherwise they complete by the wall clock on a worker thread.
  bool game_time = false;
};

struct LocalAdState;  // shared by the service, its worker and its ads

class LocalAdService final : public AdService {
 public:
  explicit LocalAdService(LocalAdSettings settings = {});
  ~LocalAdService() override;

  std::shared_ptr<RewardedAd> rewarded_video(AdEventSink sink,
                                             const std::string& placement = {}) override;
  std::shared_ptr<InterstitialAd> interstitial(const std::string& unit_id,
                                               AdEventSink sink) override;
  AdOverlay overlay() const override;
  // Game time goes on: in game-time mode the loads that fall due complete. A rewarded ad earns
  // its reward when its watch time reaches zero; the ad stays on show, as every ad does, until
  // it is closed.
  void advance(double dt) override;
  double next_load_in() const override;
  void close_overlay() override;
  // Forgets every ad, pending load and the ad on show; the ads of the old run become inert.
  // The counters and the fill draws start again.
  void reset() override;
  void shutdown() override;

  // Controls for tests and the automation driver.
  // Completes every pending load now (on the worker, unless in game-time mode) and returns once
  // they have completed.
  void complete_loads_now();
  // The next `n` loads to complete fail, whatever the fill rate.
  void fail_next_loads(int n);
  void set_fill_rate(double rate);
  // Applies to loads requested from now on.
  void set_load_delay(double seconds);
  // Plays the ad on show to its end.
  void watch_to_end();
  // The player closes the ad on show before its end.
  void close_early();
  std::size_t pending_loads() const;
  int loads_requested() const;
  int ads_shown() const;

 private:
  void run_worker();

  std::shared_ptr<LocalAdState> state_;
  std::thread worker_;
};

}  // namespace dicedare
