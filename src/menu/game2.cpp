/*
 * Runs the menu: counts down to the next life, keeps the can and gp counts in the store, opens and
 * closes panels, pays rewards for ads and requests scene loads. on_load takes the stored values,
 * on_start prepares ads and panels, and update runs the countdown. Panels found by name live in a
 * MenuHandles shared through the runtime; on_start fills it, so the panel methods need that to
 * have run. Whether t1 or t3 is shown is the choice that gec, gec3 and asasa act on.
 * rewardedmanager is a smaller reward script with a stored count of its own.
 */
#include "menu/game2.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "menu/advertising.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

namespace {

constexpr std::string_view lives_key = "canst";
constexpr std::string_view counter_key = "gpst";
constexpr std::string_view period_key = "verilenst";
// rewardedmanager counts under this key, apart from the lives game2 keeps under "canst".
constexpr std::string_view own_counter_key = "can";
// A stored period outside these bounds comes from an edited or damaged store: lives would pour
// in every frame, or never come back.
constexpr std::int32_t shortest_period = 1;
constexpr std::int32_t longest_period = 24 * 60 * 60;

// The result points into `buf`, so it lasts only as long as the caller's buffer. The longest
// value, -2147483648, takes 11 characters, so 16 are enough and the error code can be ignored.
std::string_view decimal(std::int32_t v, char (&buf)[16]) {
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return {buf, static_cast<std::size_t>(end - buf)};
}

// Adds without wrapping past the largest count.
std::int32_t add_capped(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits because signed overflow in 32 bits is undefined: 2147483647 + 1 becomes
  // 2147483648 here and is then cut back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(sum);
}

}  // namespace

MenuHandles& game2::handles() { return runtime().shared<MenuHandles>(); }

void game2::open_if_hidden(ObjectRef r) const {
  if (!shown(r)) show(r);
}
void game2::close_if_shown(ObjectRef r) const {
  if (shown(r)) hide(r);
}

void game2::on_load() {
  Store& store = *services().store;
  can = store.get(lives_key, can);
  gp = store.get(counter_key, gp);
  const std::int32_t stored = store.get(period_key, verilen);
  // A rejected value leaves verilen as the scene set it. update stores verilen, so the bad entry
  // is overwritten on the next update.
  if (stored >= shortest_period && stored <= longest_period) {
    verilen = stored;
  } else if (services().warn) {
    services().warn("the stored seconds per life (\"" + std::string(period_key) + "\" = " +
                    std::to_string(stored) + ") are outside 1 s to 24 h; using the scene's " +
                    std::to_string(verilen) + " s");
  }
}

void game2::on_start() {
  Request();
  set_interactable(rewardButton, false);
  set_interactable(rewardButton2, false);
  // The handlers are attached before the first load, so they are in place by the time an ad can be
  // shown. If no ad object is obtained, the button stays off, since update tests the pointer
  // first.
  if ((rAd = obtain_rewarded(*this, "rAd"))) {
    rAd->on_rewarded([this](const AdReward& r) { VideoRewarded(r); });
    rAd->on_closed([this] { VideoClosed(); });
    RequestAds();
  }
  if ((rAd2 = obtain_rewarded(*this, "rAd2"))) {
    rAd2->on_rewarded([this](const AdReward& r) { VideoRewarded2(r); });
    rAd2->on_closed([this] { VideoClosed2(); });
    RequestAds2();
  }
  // The countdown starts from the full period; the time left is not written to the store.
  zaman = static_cast<float>(verilen);

  MenuHandles& h = handles();
  // These lookups must come before the hide calls below, which use the handles they fill.
  h.t1 = find("ıkı");
  h.t3 = find("dort");
  h.pansıng = find("panelsıngle");
  h.canpn = find("canpn");
  h.gppn = find("gppn");
  h.pannear = find("pannear");

  hide(h.t1);
  show(vıdeopanel);
  hide(h.t3);
  hide(h.canpn);
  hide(h.gppn);
  hide(panmultı);
  hide(h.pansıng);
  hide(h.pannear);
  hide(panelıkı);
}

void game2::update() {
  // Tested on each update, so a button comes on once its ad has loaded and goes off when the ad no
  // longer counts as loaded.
  set_interactable(rewardButton, rAd && rAd->is_loaded());
  set_interactable(rewardButton2, rAd2 && rAd2->is_loaded());

  zaman -= frame_time();
  // Whole seconds, rounded half away from zero; a remainder just below zero reads "0", never
  // "-0".
  char buf[32];
  // With 2.6 s left this gives 3, and the wake below is due in 2.6 - (3 - 0.5) = 0.1 s, when the
  // digit turns to 2. With 0.3 s left it gives 0, and the wake waits the whole 0.3 s for the life.
  const double rounded = std::round(static_cast<double>(zaman));
  std::snprintf(buf, sizeof buf, "%.0f", rounded == 0.0 ? 0.0 : rounded);
  set_text(Timer, buf);
  // The digit shown changes when the count passes the next half second below it; at zero a life
  // is given.
  wake_in(rounded >= 1 ? zaman - (rounded - 0.5) : std::max(0.0f, zaman));

  Store& store = *services().store;
  store.set(period_key, verilen);
  store.flush();  // writes nothing while the value is unchanged
  // Comes before the label is written, so the new life shows at once. zaman is not reset here;
  // on_start sets it back to the full period.
  if (zaman <= 0) canver();
  char num[16];
  set_text(can_text, decimal(can, num));
  set_text(gp_text, decimal(gp, num));
  store.set(counter_key, gp);
  store.flush();
}

// Adds one life and stores it in the same call, because on_load takes the count from the store and
// a life held only in memory would go with the script.
void game2::canver() {
  runtime().request_load(0);
  can = add_capped(can, 1);
  Store& store = *services().store;
  store.set(lives_key, can);
  store.flush();
}

// Neither of these two writes the store. update saves gp on its next run, while can is saved when
// canver, asasa or Reward next runs.
void game2::crekal() { can = add_capped(can, 1); }
void game2::gprekal() { gp = add_capped(gp, 1); }

// Visibility is tested again after the show, so t3 is hidden only if t1 really is visible, whether
// it was opened just now or earlier.
void game2::te1() {
  MenuHandles& h = handles();
  if (!shown(h.t1)) show(h.t1);
  if (shown(h.t1)) hide(h.t3);
}

// The mirror of te1; together they keep t1 and t3 from being shown at once.
void game2::te3() {
  MenuHandles& h = handles();
  if (!shown(h.t3)) show(h.t3);
  if (shown(h.t3)) hide(h.t1);
}

// Requires a life but does not take it; asasa does that. It has to run before asasa, or spending
// the last life would leave can at 0 and no scene would be requested.
void game2::gec() {
  if (can >= 1 && shown(handles().t1)) runtime().request_load(1);
}

void game2::gec3() {
  if (can >= 1 && shown(handles().t3)) runtime().request_load(2);
}

// Takes one life for the choice that is shown: with can at 1 and t1 shown it drops to 0. With no
// choice shown or no life left, the same count is stored again. The cost stays at one only because
// t1 and t3 are not shown together; with both, a can of 1 would end at -1.
void game2::asasa() {
  MenuHandles& h = handles();
  if (can >= 1) {
    if (shown(h.t1)) can -= 1;
    if (shown(h.t3)) can -= 1;
  }
  Store& store = *services().store;
  store.set(lives_key, can);
  store.flush();
}

// pansıng and panmultı replace each other and leave pannear as it is, while panne closes both of
// them.
void game2::sınglee() {
  open_if_hidden(handles().pansıng);
  close_if_shown(panmultı);
}
void game2::kapansınglee() { close_if_shown(handles().pansıng); }
void game2::multııı() {
  open_if_hidden(panmultı);
  close_if_shown(handles().pansıng);
}
void game2::kapapanmultı() { close_if_shown(panmultı); }
void game2::panne() {
  MenuHandles& h = handles();
  open_if_hidden(h.pannear);
  close_if_shown(h.pansıng);
  close_if_shown(panmultı);
}
void game2::pannekapat() { close_if_shown(handles().pannear); }
void game2::accan() { open_if_hidden(handles().canpn); }
void game2::kapacan() { close_if_shown(handles().canpn); }
void game2::acgp() { open_if_hidden(handles().gppn); }
void game2::kapagppn() { close_if_shown(handles().gppn); }
void game2::basla() { close_if_shown(vıdeopanel); }
void game2::açvıdeo() { open_if_hidden(panelıkı); }
void game2::kapatvıdeo() { close_if_shown(panelıkı); }
void game2::cıkartık() { runtime().quit(); }
void game2::quıt() { runtime().quit(); }
void game2::mute() { runtime().set_sound_paused(!runtime().sound_paused()); }

// Replaces inter with a new request. InterstitialClosed calls this again, so the next ad is asked
// for as soon as one is closed.
void game2::Request() {
  inter = request_interstitial(*this, idAndroid, [this] { InterstitialClosed(); });
}
void game2::InterstitialClosed() { Request(); }
void game2::Show() {
  if (inter) inter->show();
}
void game2::RequestAds() {
  if (rAd) rAd->load(id);
}
void game2::RequestAds2() {
  if (rAd2) rAd2->load(id2);
}
// The amount the service reports is ignored: a reward is always `count`.
void game2::VideoRewarded(const AdReward&) { Reward(); }
void game2::VideoRewarded2(const AdReward&) { Reward2(); }
// Closing an ad starts the next load, which lets update enable the button again once that load is
// done.
void game2::VideoClosed() { RequestAds(); }
void game2::VideoClosed2() { RequestAds2(); }
void game2::ShowAds() {
  if (rAd) rAd->show();
}
void game2::ShowAds2() {
  if (rAd2) rAd2->show();
}

// Adds `count` lives up to the cap, stores them and writes the label without waiting for update.
// The button goes off at once; the next update sets it again from is_loaded.
void game2::Reward() {
  can = add_capped(can, count);
  Store& store = *services().store;
  store.set(lives_key, can);
  store.flush();
  char num[16];
  set_text(can_text, decimal(can, num));
  set_interactable(rewardButton, false);
}

// The same steps for gp and the second button; both rewards use the one `count`.
void game2::Reward2() {
  gp = add_capped(gp, count);
  Store& store = *services().store;
  store.set(counter_key, gp);
  store.flush();
  char num[16];
  set_text(gp_text, decimal(gp, num));
  set_interactable(rewardButton2, false);
}

ScriptClass game2::describe() {
  ClassBuilder<game2> b("game2");
  b.field("panmultı", &game2::panmultı)
      .field("vıdeopanel", &game2::vıdeopanel)
      .field("panelıkı", &game2::panelıkı)
      .field("can", &game2::can)
      .field("can_text", &game2::can_text, "label")
      .field("gp", &game2::gp)
      .field("gp_text", &game2::gp_text, "label")
      .field("verilen", &game2::verilen)
      .state("zaman", &game2::zaman)
      .field("Timer", &game2::Timer, "label")
      .field("id", &game2::id)
      .field("id2", &game2::id2)
      .field("count", &game2::count)
      .field("rewardButton", &game2::rewardButton, "button")
      .field("rewardButton2", &game2::rewardButton2, "button")
      .field("idAndroid", &game2::idAndroid);
  // Every entry has the type void (game2::*)(), which lets one loop register them all. A method
  // with a parameter, such as VideoRewarded, does not fit this table.
  const std::pair<const char*, void (game2::*)()> ops[] = {
      {"te1", &game2::te1},           {"te3", &game2::te3},
      {"gec", &game2::gec},           {"gec3", &game2::gec3},
      {"asasa", &game2::asasa},       {"sınglee", &game2::sınglee},
      {"kapansınglee", &game2::kapansınglee}, {"multııı", &game2::multııı},
      {"kapapanmultı", &game2::kapapanmultı}, {"panne", &game2::panne},
      {"pannekapat", &game2::pannekapat},     {"accan", &game2::accan},
      {"kapacan", &game2::kapacan},   {"acgp", &game2::acgp},
      {"kapagppn", &game2::kapagppn}, {"basla", &game2::basla},
      {"açvıdeo", &game2::açvıdeo},   {"kapatvıdeo", &game2::kapatvıdeo},
      {"cıkartık", &game2::cıkartık}, {"quıt", &game2::quıt},
      {"mute", &game2::mute},         {"canver", &game2::canver},
      {"crekal", &game2::crekal},     {"gprekal", &game2::gprekal},
      {"Request", &game2::Request},   {"InterstitialClosed", &game2::InterstitialClosed},
      {"Show", &game2::Show},         {"RequestAds", &game2::RequestAds},
      {"RequestAds2", &game2::RequestAds2}, {"VideoClosed", &game2::VideoClosed},
      {"VideoClosed2", &game2::VideoClosed2}, {"ShowAds", &game2::ShowAds},
      {"ShowAds2", &game2::ShowAds2}, {"Reward", &game2::Reward},
      {"Reward2", &game2::Reward2},
  };
  for (const auto& [name, fn] : ops) b.op(name, fn);
  // These names repeat the find calls in on_start and must change with them.
  b.looks_up({"ıkı", "dort", "panelsıngle", "canpn", "gppn", "pannear"})
      .check([](const game2& g, const Scene&, CheckReport& r) {
        // A period of 0 would bring zaman to zero or below on the first update and give a life
        // straight away.
        if (g.verilen < 1)
          r.errors.push_back("verilen, the seconds per regenerated life, must be at least 1, not " +
                             std::to_string(g.verilen));
        if (g.count < 0) r.errors.push_back("count, the reward amount, must not be negative");
        for (auto [ref, name] : {std::pair{g.panmultı, "panmultı"}, {g.vıdeopanel, "vıdeopanel"},
                                 {g.panelıkı, "panelıkı"}, {g.can_text, "can_text"},
                                 {g.gp_text, "gp_text"}, {g.Timer, "Timer"},
                                 {g.rewardButton, "rewardButton"},
                                 {g.rewardButton2, "rewardButton2"}})
          if (ref.empty()) r.errors.push_back(std::string(name) + " is not set");
      })
      .shared("t1", [](Runtime& rt) { return describe_ref(rt, rt.shared<MenuHandles>().t1); })
      .shared("t3", [](Runtime& rt) { return describe_ref(rt, rt.shared<MenuHandles>().t3); });
  return b.build();
}

// Shows the stored total, or 0 if there is none yet, even when no ad object can be obtained.
void rewardedmanager::on_start() {
  char num[16];
  set_text(can_text, decimal(services().store->get(own_counter_key, 0), num));
  if ((rAd = obtain_rewarded(*this, "rAd"))) {
    rAd->on_rewarded([this](const AdReward& r) { VideoRewarded(r); });
    rAd->on_closed([this] { VideoClosed(); });
    RequestAds();
  }
}

void rewardedmanager::RequestAds() {
  if (rAd) rAd->load(id);
}
void rewardedmanager::VideoRewarded(const AdReward&) { Reward(); }
void rewardedmanager::VideoClosed() { RequestAds(); }
void rewardedmanager::ShowAds() {
  if (rAd) rAd->show();
}

// Reads the total afresh from the store, as the script holds no copy: with 5 stored and a count of
// 10, it stores and shows 15. The sum is capped like the lives in game2.
void rewardedmanager::Reward() {
  Store& store = *services().store;
  const std::int32_t total = add_capped(store.get(own_counter_key, 0), count);
  store.set(own_counter_key, total);
  store.flush();
  char num[16];
  set_text(can_text, decimal(total, num));
}

ScriptClass rewardedmanager::describe() {
  return ClassBuilder<rewardedmanager>("rewardedmanager")
      .field("id", &rewardedmanager::id)
      .field("count", &rewardedmanager::count)
      .field("can_text", &rewardedmanager::can_text, "label")
      .op("RequestAds", &rewardedmanager::RequestAds)
      .op("VideoClosed", &rewardedmanager::VideoClosed)
      .op("ShowAds", &rewardedmanager::ShowAds)
      .op("Reward", &rewardedmanager::Reward)
      .build();
}

}  // namespace dicedare
