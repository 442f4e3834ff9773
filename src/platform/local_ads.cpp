#include "platform/local_ads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "platform/handover.h"

namespace dicedare {

using Clock = std::chrono::steady_clock;

// One ad object of the service. The ad classes below are thin faces over it; posted events hold
// it too, so the handlers outlive an ad object that its scene has already replaced.
struct LocalAdSlot {
  std::weak_ptr<LocalAdState> state;  // expires with the service: the ad is then inert
  AdEventSink sink;
  std::uint64_t run = 0;  // the service's run the ad was made in
  bool rewarded = false;
  // Guarded by the state's mutex.
  std::string unit_id;
  bool loaded = false;
  std::uint64_t load_seq = 0;  // its latest load: a newer load() replaces a pending one
  // Scene thread only.
  std::vector<std::function<void(const AdReward&)>> rewarded_handlers;
  std::vector<std::function<void()>> closed_handlers;
};

struct LocalAdState {
  explicit LocalAdState(const LocalAdSettings& s) : settings(s), fill_draws(s.seed) {}

  struct PendingLoad {
    Clock::time_point due;
    double due_game = 0;  // in game-time mode: the game time it falls due at
    std::uint64_t seq;
    std::weak_ptr<LocalAdSlot> slot;  // an ad dropped by its scene needs no load
  };

  LocalAdSettings settings;
  mutable std::mutex mutex;
  std::condition_variable wake;       // for the worker: a load queued or hurried, or stop
  std::condition_variable completed;  // for complete_loads_now(): the worker finished loads
  bool stopping = false;
  std::uint64_t run = 0;
  std::uint64_t next_seq = 0;
  std::vector<PendingLoad> pending;
  std::mt19937_64 fill_draws;
  int fail_next = 0;
  int requested = 0;
  int shown = 0;
  double game_now = 0;                                             // game time counted by advance()
  std::map<std::string, std::shared_ptr<LocalAdSlot>> placements;  // named ones, this run
  // The ad on show.
  std::shared_ptr<LocalAdSlot> on_show;
  double seconds_left = 0;
  bool reward_earned = false;
};

namespace {

// Runs `f` on the locked state when the ad's service still lives and the ad belongs to its
// current run; otherwise the ad is inert and the result is a default value.
template <class F>
auto with_live_state(const LocalAdSlot& slot, F&& f) {
  using Result = decltype(f(std::declval<LocalAdState&>()));
  auto state = slot.state.lock();
  if (!state) return Result();
  std::lock_guard lock(state->mutex);
  if (slot.run != state->run) return Result();
  return f(*state);
}

// Hands `deliver` to the ad's scene. It runs there only if the service and its run are still
// the ad's; the hand-over queue itself drops it when the scene has ended.
void raise(const std::shared_ptr<LocalAdSlot>& slot, std::function<void(LocalAdSlot&)> deliver) {
  if (!slot->sink.queue) return;
  slot->sink.queue->post(slot->sink.scene_serial, [slot, deliver = std::move(deliver)] {
    if (with_live_state(*slot, [](LocalAdState&) { return true; })) deliver(*slot);
  });
}

void raise_rewarded(const std::shared_ptr<LocalAdSlot>& slot) {
  raise(slot, [](LocalAdSlot& s) {
    const AdReward reward{"coins", 10};
    auto handlers = s.rewarded_handlers;  // a handler may register more
    for (auto& handler : handlers) handler(reward);
  });
}

void raise_closed(const std::shared_ptr<LocalAdSlot>& slot) {
  raise(slot, [](LocalAdSlot& s) {
    auto handlers = s.closed_handlers;
    for (auto& handler : handlers) handler();
  });
}

void request_load(const std::shared_ptr<LocalAdSlot>& slot, const std::string* unit_id) {
  with_live_state(*slot, [&](LocalAdState& st) {
    ++st.requested;
    if (unit_id) slot->unit_id = *unit_id;
    slot->loaded = false;
    std::erase_if(st.pending, [&](const auto& p) { return p.seq == slot->load_seq; });
    slot->load_seq = ++st.next_seq;
    if (!st.settings.enabled || st.stopping) return;  // fails at once
    const double seconds = std::max(0.0, st.settings.load_delay);
    auto delay = std::chrono::duration<double>(seconds);
    st.pending.push_back({Clock::now() + std::chrono::duration_cast<Clock::duration>(delay),
                          st.game_now + seconds, slot->load_seq, slot});
    st.wake.notify_one();
  });
}

// Whether a completing load gets an ad: forced failures first, then the seeded draw.
bool fills(LocalAdState& st) {
  if (st.fail_next > 0) {
    --st.fail_next;
    return false;
  }
  return std::uniform_real_distribution<double>(0, 1)(st.fill_draws) < st.settings.fill_rate;
}

// Completes the pending loads that `due` picks, in the order they fall due (ties in request
// order), with the state locked.
template <class Due, class Order>
void complete_loads(LocalAdState& st, Due due, Order order) {
  std::stable_sort(st.pending.begin(), st.pending.end(), order);
  auto end = std::find_if_not(st.pending.begin(), st.pending.end(), due);
  for (auto it = st.pending.begin(); it != end; ++it)
    if (auto slot = it->slot.lock()) slot->loaded = fills(st);
  st.pending.erase(st.pending.begin(), end);
  st.completed.notify_all();
}

bool loaded(const LocalAdSlot& slot) {
  return with_live_state(slot, [&](LocalAdState&) { return slot.loaded; });
}

void show_ad(const std::shared_ptr<LocalAdSlot>& slot) {
  with_live_state(*slot, [&](LocalAdState& st) {
    if (!slot->loaded || st.on_show) return;
    slot->loaded = false;
    st.on_show = slot;
    st.seconds_left =
        slot->rewarded ? st.settings.rewarded_length : st.settings.interstitial_length;
    st.reward_earned = false;
    ++st.shown;
  });
}

std::shared_ptr<LocalAdSlot> make_slot(const std::shared_ptr<LocalAdState>& state, AdEventSink sink,
                                       bool rewarded, std::string unit_id) {
  auto slot = std::make_shared<LocalAdSlot>();
  slot->state = state;
  slot->sink = sink;
  slot->rewarded = rewarded;
  std::lock_guard lock(state->mutex);
  slot->run = state->run;
  slot->unit_id = std::move(unit_id);
  return slot;
}

class LocalRewardedAd final : public RewardedAd {
 public:
  explicit LocalRewardedAd(std::shared_ptr<LocalAdSlot> slot) : slot_(std::move(slot)) {}
  void on_rewarded(std::function<void(const AdReward&)> handler) override {
    slot_->rewarded_handlers.push_back(std::move(handler));
  }
  void on_closed(std::function<void()> handler) override {
    slot_->closed_handlers.push_back(std::move(handler));
  }
  void load(const std::string& unit_id) override { request_load(slot_, &unit_id); }
  bool is_loaded() const override { return loaded(*slot_); }
  void show() override { show_ad(slot_); }

 private:
  std::shared_ptr<LocalAdSlot> slot_;
};

class LocalInterstitialAd final : public InterstitialAd {
 public:
  explicit LocalInterstitialAd(std::shared_ptr<LocalAdSlot> slot) : slot_(std::move(slot)) {}
  void on_closed(std::function<void()> handler) override {
    slot_->closed_handlers.push_back(std::move(handler));
  }
  void load() override { request_load(slot_, nullptr); }
  bool is_loaded() const override { return loaded(*slot_); }
  void show() override { show_ad(slot_); }

 private:
  std::shared_ptr<LocalAdSlot> slot_;
};

}  // namespace

LocalAdService::LocalAdService(LocalAdSettings settings)
    : state_(std::make_shared<LocalAdState>(settings)) {
  if (settings.enabled && !settings.game_time) worker_ = std::thread([this] { run_worker(); });
}

LocalAdService::~LocalAdService() {
  shutdown();
}

void LocalAdService::run_worker() {
  LocalAdState& st = *state_;
  std::unique_lock lock(st.mutex);
  while (!st.stopping) {
    if (st.pending.empty()) {
      st.wake.wait(lock);
      continue;
    }
    // Loads complete in the order they fall due, ties in request order.
    auto by_due = [](const auto& a, const auto& b) { return a.due < b.due; };
    const auto next = std::min_element(st.pending.begin(), st.pending.end(), by_due)->due;
    const auto now = Clock::now();
    if (next > now) {
      st.wake.wait_until(lock, next);  // a copy: `pending` may change while we wait
      continue;
    }
    complete_loads(
        st, [&](const auto& p) { return p.due <= now; }, by_due);
  }
}

std::shared_ptr<RewardedAd> LocalAdService::rewarded_video(AdEventSink sink,
                                                           const std::string& placement) {
  if (!placement.empty()) {
    std::shared_ptr<LocalAdSlot> kept;
    {
      std::lock_guard lock(state_->mutex);
      auto it = state_->placements.find(placement);
      if (it != state_->placements.end()) kept = it->second;
    }
    if (kept) {
      // Handlers live on the scene thread, as this call does.
      kept->sink = sink;
      kept->rewarded_handlers.clear();
      kept->closed_handlers.clear();
      return std::make_shared<LocalRewardedAd>(std::move(kept));
    }
  }
  auto slot = make_slot(state_, sink, true, "");
  if (!placement.empty()) {
    std::lock_guard lock(state_->mutex);
    state_->placements[placement] = slot;
  }
  return std::make_shared<LocalRewardedAd>(std::move(slot));
}

std::shared_ptr<InterstitialAd> LocalAdService::interstitial(const std::string& unit_id,
                                                             AdEventSink sink) {
  return std::make_shared<LocalInterstitialAd>(make_slot(state_, sink, false, unit_id));
}

AdOverlay LocalAdService::overlay() const {
  std::lock_guard lock(state_->mutex);
  AdOverlay o;
  if (!state_->on_show) return o;
  o.showing = true;
  o.rewarded = state_->on_show->rewarded;
  o.unit_id = state_->on_show->unit_id;
  o.seconds_left = state_->seconds_left;
  o.can_close = true;  // a rewarded ad closed early just earns nothing
  return o;
}

void LocalAdService::advance(double dt) {
  std::shared_ptr<LocalAdSlot> earned;
  {
    std::lock_guard lock(state_->mutex);
    auto& st = *state_;
    st.game_now += std::max(0.0, dt);
    if (st.settings.game_time && !st.pending.empty())
      complete_loads(
          st, [&](const auto& p) { return p.due_game <= st.game_now; },
          [](const auto& a, const auto& b) { return a.due_game < b.due_game; });
    if (!st.on_show) return;
    st.seconds_left = std::max(0.0, st.seconds_left - std::max(0.0, dt));
    if (st.seconds_left == 0 && st.on_show->rewarded && !st.reward_earned) {
      st.reward_earned = true;
      earned = st.on_show;
    }
  }
  if (earned) raise_rewarded(earned);
}

double LocalAdService::next_load_in() const {
  std::lock_guard lock(state_->mutex);
  const auto& st = *state_;
  double soonest = std::numeric_limits<double>::infinity();
  if (st.settings.game_time)
    for (const auto& p : st.pending) soonest = std::min(soonest, p.due_game - st.game_now);
  return std::max(0.0, soonest);
}

void LocalAdService::close_overlay() {
  std::shared_ptr<LocalAdSlot> closed;
  {
    std::lock_guard lock(state_->mutex);
    closed = std::exchange(state_->on_show, nullptr);
  }
  if (closed) raise_closed(closed);
}

void LocalAdService::reset() {
  std::lock_guard lock(state_->mutex);
  auto& st = *state_;
  ++st.run;
  st.pending.clear();
  st.placements.clear();
  st.on_show.reset();
  st.fail_next = 0;
  st.requested = 0;
  st.shown = 0;
  st.fill_draws.seed(st.settings.seed);
  st.wake.notify_all();
  st.completed.notify_all();
}

void LocalAdService::shutdown() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->wake.notify_all();
    state_->completed.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

void LocalAdService::complete_loads_now() {
  std::unique_lock lock(state_->mutex);
  auto& st = *state_;
  const std::uint64_t last = st.next_seq;
  if (st.settings.game_time) {
    complete_loads(
        st, [&](const auto& p) { return p.seq <= last; },
        [&](const auto& a, const auto& b) { return (a.seq <= last) > (b.seq <= last); });
    return;
  }
  for (auto& p : st.pending) p.due = Clock::time_point::min();
  st.wake.notify_all();
  st.completed.wait(lock, [&] {
    return st.stopping || std::none_of(st.pending.begin(), st.pending.end(),
                                       [&](const auto& p) { return p.seq <= last; });
  });
}

void LocalAdService::fail_next_loads(int n) {
  std::lock_guard lock(state_->mutex);
  state_->fail_next = std::max(0, n);
}

void LocalAdService::set_fill_rate(double rate) {
  std::lock_guard lock(state_->mutex);
  state_->settings.fill_rate = std::clamp(rate, 0.0, 1.0);
}

void LocalAdService::set_load_delay(double seconds) {
  std::lock_guard lock(state_->mutex);
  state_->settings.load_delay = std::max(0.0, seconds);
}

void LocalAdService::watch_to_end() {
  advance(std::numeric_limits<double>::infinity());
}

void LocalAdService::close_early() {
  close_overlay();
}

std::size_t LocalAdService::pending_loads() const {
  std::lock_guard lock(state_->mutex);
  return state_->pending.size();
}

int LocalAdService::loads_requested() const {
  std::lock_guard lock(state_->mutex);
  return state_->requested;
}

int LocalAdService::ads_shown() const {
  std::lock_guard lock(state_->mutex);
  return state_->shown;
}

std::unique_ptr<AdService> make_local_ad_service(bool enabled, bool game_time) {
  LocalAdSettings settings;
  settings.enabled = enabled;
  settings.game_time = game_time;
  return std::make_unique<LocalAdService>(settings);
}

}  // namespace dicedare
