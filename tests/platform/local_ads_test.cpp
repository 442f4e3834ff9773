// The local ad service: loads on its worker, the ad on show, events handed to the scene thread,
// and ads that outlive their run or their service.
#include "platform/local_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/handover.h"

namespace dicedare {
namespace {

// Drives the ad service through its public calls and checks both the state it reports and the
// events that reach a scene's log. A test creates an ad bound to a queue and a scene number, loads
// it, then polls for the worker or forces completion with complete_loads_now before showing it.
// Advancing or closing the overlay posts rewarded and closed events, which wait in the queue until
// the test thread drains it for the same scene number. An ad must have finished loading before
// show has an effect, and one ad at a time can be on show.
constexpr std::uint64_t kScene = 7;

// Polls `done` for up to two seconds.
bool eventually(const std::function<bool()>& done) {
  // The deadline is compared only after a failed poll, so a condition that already holds succeeds
  // at once.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Only the delay differs from the defaults, and tests rely on those defaults: 5 s rewarded ads, 3
// s interstitials and a reward of 10 coins. Tests that need a load to stay pending pass 1000, far
// beyond the two seconds eventually() allows.
LocalAdSettings quick(double delay = 0.01) {
  LocalAdSettings s;
  s.load_delay = delay;
  return s;
}

// The test thread plays the scene thread: handlers append to `log` and check where they run.
struct Scene {
  HandoverQueue queue;
  std::vector<std::string> log;
  // Taken at construction, so a Scene must be built on the thread that later drains it.
  std::thread::id thread = std::this_thread::get_id();

  // The sink points at this object's queue and the handlers below capture this, so a Scene must
  // not move or be copied once it has created an ad.
  AdEventSink sink() { return {&queue, kScene}; }
  std::size_t drain() { return queue.drain(kScene); }

  std::shared_ptr<RewardedAd> rewarded(AdService& ads) {
    auto ad = ads.rewarded_video(sink());
    ad->on_rewarded([this](const AdReward& r) {
      EXPECT_EQ(std::this_thread::get_id(), thread);
      // The cast makes to_string print a whole number, giving "rewarded coins 10" without
      // decimals.
      log.push_back("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    ad->on_closed([this] {
      EXPECT_EQ(std::this_thread::get_id(), thread);
      log.push_back("closed");
    });
    return ad;
  }

  std::shared_ptr<InterstitialAd> interstitial(AdService& ads, const std::string& unit) {
    auto ad = ads.interstitial(unit, sink());
    ad->on_closed([this] { log.push_back("closed"); });
    return ad;
  }
};

TEST(LocalAds, LoadCompletesOnTheWorkerAndRaisesNothing) {
  LocalAdService ads(quick(0.05));
  Scene scene;
  auto ad = scene.rewarded(ads);
  ad->load("unit-a");
  EXPECT_FALSE(ad->is_loaded());
  EXPECT_EQ(ads.pending_loads(), 1u);

  ASSERT_TRUE(eventually([&] { return ad->is_loaded(); }));
  EXPECT_EQ(ads.pending_loads(), 0u);
  // A finished load is seen only by polling is_loaded; it posts no event, so there is nothing to
  // run here.
  EXPECT_EQ(scene.drain(), 0u);
  EXPECT_EQ(ads.loads_requested(), 1);
}

TEST(LocalAds, ShowPutsTheAdOnShowAndConsumesIt) {
  LocalAdService ads(quick());
  Scene scene;
  auto first = scene.rewarded(ads);
  auto second = scene.interstitial(ads, "inter-unit");
  second->show();  // not loaded yet: nothing happens
  EXPECT_FALSE(ads.overlay().showing);

  first->load("reward-unit");
  second->load();
  ads.complete_loads_now();
  first->show();
  second->show();  // another ad is on show: this one stays loaded

  // A copy taken before advance(), so the later checks have to ask for the overlay again.
  const AdOverlay o = ads.overlay();
  EXPECT_TRUE(o.showing);
  EXPECT_TRUE(o.rewarded);
  EXPECT_EQ(o.unit_id, "reward-unit");
  EXPECT_DOUBLE_EQ(o.seconds_left, 5.0);
  EXPECT_TRUE(o.can_close);
  EXPECT_FALSE(first->is_loaded());
  EXPECT_TRUE(second->is_loaded());
  // Three show calls count as one ad: the unloaded one and the one refused while another ad was on
  // show are not counted.
  EXPECT_EQ(ads.ads_shown(), 1);

  ads.advance(1.5);
  EXPECT_DOUBLE_EQ(ads.overlay().seconds_left, 3.5);
  ads.close_overlay();
  // Needs no new load, because the refused show did not consume the ad.
  second->show();
  EXPECT_FALSE(ads.overlay().rewarded);
  EXPECT_EQ(ads.overlay().unit_id, "inter-unit");
  EXPECT_DOUBLE_EQ(ads.overlay().seconds_left, 3.0);
}

TEST(LocalAds, LoadOutcomes) {
  struct Case {
    const char* name;
    LocalAdSettings settings;
    int fail_next;
    // One entry per load of the same ad. With one forced failure the first load stays empty and
    // the second fills, hence {false, true}.
    std::vector<bool> loaded_after_each_load;
  };
  LocalAdSettings empty = quick();
  empty.fill_rate = 0;
  LocalAdSettings off = quick();
  off.enabled = false;
  const Case cases[] = {
      {"every load fills", quick(), 0, {true, true}},
      {"fill rate 0 never fills", empty, 0, {false, false}},
      {"forced failures come first", quick(), 1, {false, true}},
      {"disabled service never loads", off, 0, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdService ads(c.settings);
    Scene scene;
    auto ad = scene.rewarded(ads);
    ads.fail_next_loads(c.fail_next);
    for (bool expected : c.loaded_after_each_load) {
      ad->load("u");
      ads.complete_loads_now();
      EXPECT_EQ(ad->is_loaded(), expected);
      ad->show();
      EXPECT_EQ(ads.overlay().showing, expected);
      // Ends the round so that the overlay is free for the next show; when nothing was shown both
      // calls must have no effect.
      ads.watch_to_end();
      ads.close_overlay();
    }
    scene.drain();
    if (!c.settings.enabled) {
      EXPECT_EQ(ads.ads_shown(), 0);
      EXPECT_TRUE(scene.log.empty());
    }
  }
}

TEST(LocalAds, FillDrawsFollowTheSeed) {
  auto draws = [](std::uint64_t seed) {
    LocalAdSettings s = quick();
    s.fill_rate = 0.5;
    s.seed = seed;
    // A new service for each call restarts the draws from the seed, which lets two calls be
    // compared.
    LocalAdService ads(s);
    auto ad = ads.rewarded_video({});
    std::vector<bool> out;
    for (int i = 0; i < 40; ++i) {
      ad->load("u");
      ads.complete_loads_now();
      out.push_back(ad->is_loaded());
    }
    return out;
  };
  const auto a = draws(3);
  EXPECT_EQ(a, draws(3));
  // Without these two checks a sequence that always fills, or never does, would also pass the
  // equality above.
  EXPECT_NE(std::count(a.begin(), a.end(), true), 0);
  EXPECT_NE(std::count(a.begin(), a.end(), false), 0);
}

TEST(LocalAds, EventsOfAShownAd) {
  struct Case {
    const char* name;
    bool rewarded;
    double watched;  // seconds advanced before the player closes it
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"rewarded watched to the end", true, 5.0, {"rewarded coins 10", "closed"}},
      {"rewarded watched past the end", true, 9.0, {"rewarded coins 10", "closed"}},
      {"rewarded closed early", true, 4.9, {"closed"}},
      {"interstitial watched to the end", false, 3.0, {"closed"}},
      {"interstitial closed at once", false, 0.0, {"closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdService ads(quick());
    Scene scene;
    std::shared_ptr<RewardedAd> r;
    std::shared_ptr<InterstitialAd> i;
    if (c.rewarded) {
      r = scene.rewarded(ads);
      r->load("u");
    } else {
      i = scene.interstitial(ads, "u");
      i->load();
    }
    ads.complete_loads_now();
    c.rewarded ? r->show() : i->show();
    // Watched in frames, then once more after the end: the reward comes once.
    for (double t = 0; t + 1.0 <= c.watched; t += 1.0) ads.advance(1.0);
    // Adds the fraction the whole frames left out. For 4.9 the loop advances four times and this
    // adds 0.9, ending 0.1 s short of the reward.
    ads.advance(c.watched - static_cast<int>(c.watched));
    ads.advance(0);
    EXPECT_TRUE(scene.log.empty()) << "ran before the hand-over";
    ads.close_overlay();
    ads.close_overlay();  // nothing on show any more
    scene.drain();
    EXPECT_EQ(scene.log, c.events);
    EXPECT_FALSE(ads.overlay().showing);
  }
}

TEST(LocalAds, ControlsWatchToEndAndCloseEarly) {
  LocalAdService ads(quick());
  Scene scene;
  auto ad = scene.rewarded(ads);
  ad->load("u");
  ads.complete_loads_now();
  ad->show();
  ads.watch_to_end();
  EXPECT_EQ(ads.overlay().seconds_left, 0.0);
  EXPECT_TRUE(ads.overlay().showing);
  // Closing early after the ad has run out keeps the earned reward. The second ad is closed
  // unwatched, so it adds only the last "closed".
  ads.close_early();
  ad->load("u");
  ads.complete_loads_now();
  ad->show();
  ads.close_early();
  scene.drain();
  EXPECT_EQ(scene.log, (std::vector<std::string>{"rewarded coins 10", "closed", "closed"}));
}

TEST(LocalAds, ClosedHandlerCanRequestTheNextLoad) {
  LocalAdService ads(quick());
  HandoverQueue queue;
  auto ad = ads.interstitial("u", {&queue, kScene});
  // A shared_ptr captured by the ad's own handler would make the ad keep itself alive.
  InterstitialAd* raw = ad.get();
  ad->on_closed([raw] { raw->load(); });
  ad->load();
  ads.complete_loads_now();
  ad->show();
  ads.close_overlay();
  // The handler runs inside this drain, so the second load is already counted on the next line.
  EXPECT_EQ(queue.drain(kScene), 1u);
  EXPECT_EQ(ads.loads_requested(), 2);
  ASSERT_TRUE(eventually([&] { return ad->is_loaded(); }));
}

TEST(LocalAds, EventsOfAnEndedSceneNeverRun) {
  LocalAdService ads(quick());
  Scene scene;
  auto ad = scene.rewarded(ads);
  ad->load("u");
  ads.complete_loads_now();
  ad->show();
  ads.watch_to_end();
  ads.close_overlay();
  // Draining for another scene discards the waiting reward and close events, so the drain for
  // their own scene then finds nothing.
  EXPECT_EQ(scene.queue.drain(kScene + 1), 0u);  // the next scene is on
  EXPECT_EQ(scene.drain(), 0u);
  EXPECT_TRUE(scene.log.empty());
}

TEST(LocalAds, NullQueueDropsEvents) {
  LocalAdService ads(quick());
  // An empty sink has no queue; showing and closing still work, but no handler runs.
  auto ad = ads.rewarded_video({});
  bool ran = false;
  ad->on_closed([&] { ran = true; });
  ad->load("u");
  ads.complete_loads_now();
  ad->show();
  ads.watch_to_end();
  ads.close_overlay();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ads.overlay().showing);
}

TEST(LocalAds, ResetMakesTheOldRunsAdsInert) {
  LocalAdService ads(quick(1000));
  Scene scene;
  auto shown = scene.rewarded(ads);
  auto loaded = scene.interstitial(ads, "old");
  auto pending = scene.rewarded(ads);
  shown->load("u");
  loaded->load();
  // Called before the third ad requests its load, so reset meets one ad on show, one loaded and
  // one pending.
  ads.complete_loads_now();
  pending->load("u");
  shown->show();
  ads.watch_to_end();  // its reward is already handed over, not yet run

  ads.reset();
  EXPECT_FALSE(ads.overlay().showing);
  EXPECT_EQ(ads.pending_loads(), 0u);
  ads.complete_loads_now();
  EXPECT_FALSE(loaded->is_loaded());
  EXPECT_FALSE(pending->is_loaded());
  loaded->show();
  pending->load("u");
  EXPECT_FALSE(ads.overlay().showing);
  EXPECT_EQ(ads.pending_loads(), 0u);
  ads.close_overlay();
  // Drains under the original scene number, so the empty log shows that reset also silenced the
  // reward already queued.
  scene.drain();
  EXPECT_TRUE(scene.log.empty());

  // The new run's ads work as ever.
  auto fresh = scene.interstitial(ads, "new");
  fresh->load();
  ads.complete_loads_now();
  fresh->show();
  ads.close_overlay();
  scene.drain();
  EXPECT_EQ(scene.log, std::vector<std::string>{"closed"});
}

TEST(LocalAds, AdsOutlivingTheServiceAreInert) {
  // The scene and both ad pointers are declared outside the block so that they outlast the
  // service, which ends with one ad on show, its reward queued and another load pending.
  Scene scene;
  std::shared_ptr<RewardedAd> ad;
  std::shared_ptr<InterstitialAd> other;
  {
    LocalAdService ads(quick(1000));
    ad = scene.rewarded(ads);
    other = scene.interstitial(ads, "u");
    ad->load("u");
    ads.complete_loads_now();
    other->load();  // still pending when the service goes
    ad->show();
    ads.watch_to_end();
  }
  EXPECT_FALSE(ad->is_loaded());
  EXPECT_FALSE(other->is_loaded());
  ad->load("u");
  other->show();
  scene.drain();
  EXPECT_TRUE(scene.log.empty());
}

TEST(LocalAds, CompleteLoadsNowOvertakesALongDelay) {
  LocalAdService ads(quick(1000));
  auto a = ads.rewarded_video({});
  auto b = ads.interstitial("u", {});
  a->load("u");
  a->load("u");  // replaces its pending load
  b->load();
  EXPECT_EQ(ads.pending_loads(), 2u);
  ads.complete_loads_now();
  EXPECT_TRUE(a->is_loaded());
  EXPECT_TRUE(b->is_loaded());
  EXPECT_EQ(ads.pending_loads(), 0u);

  ads.set_load_delay(0.01);  // loads requested from now on
  // Uses up the loaded ad; otherwise is_loaded would still be true and the final wait would prove
  // nothing about the new delay.
  a->show();
  ads.close_overlay();
  a->load("u");
  EXPECT_TRUE(eventually([&] { return a->is_loaded(); }));
}

TEST(LocalAds, ShutdownLeavesLoadsUnfinished) {
  LocalAdService ads(quick(1000));
  auto ad = ads.rewarded_video({});
  ad->load("u");
  ads.shutdown();
  ads.complete_loads_now();  // returns: no worker is left to wait for
  EXPECT_FALSE(ad->is_loaded());
  ad->load("u");
  EXPECT_FALSE(ad->is_loaded());
  // A repeated shutdown must also return.
  ads.shutdown();
}

TEST(LocalAds, FactoryHonoursEnabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    auto ads = make_local_ad_service(enabled);
    auto ad = ads->interstitial("u", {});
    ad->load();
    // The cast relies on the factory returning a LocalAdService; with another type behind the
    // interface it would be undefined behaviour.
    static_cast<LocalAdService&>(*ads).complete_loads_now();
    EXPECT_EQ(ad->is_loaded(), enabled);
  }
}

}  // namespace
}  // namespace dicedare
