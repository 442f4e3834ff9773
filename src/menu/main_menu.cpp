/*
 * Runs the menu around a countdown: loading reads the stored counts, starting sets up the ads and
 * panels, and each update counts down and refreshes the labels. When the countdown ends, the open
 * panels and typed names are noted in state shared through the runtime, the menu scene is
 * requested again and the new life is stored; the first update after the reload puts the noted
 * things back. Board choice, lives and ads meet in the marks and counts that these steps share. A
 * separate rewarded placement keeps its own total directly in the store.
 */
#include "menu/main_menu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/runtime.h"
#include "platform/script_ads.h"
#include "platform/store.h"
#include "presentation/presentation.h"

namespace dicedare {

namespace {

// Stored values are found by these keys, so changing one leaves the player's earlier value behind.
// The key "can" belongs to RewardedPlacement; the menu's lives are under "canst", although their
// scene field is also called "can".
constexpr std::string_view lives_key = "canst";
constexpr std::string_view counter_key = "gpst";
constexpr std::string_view period_key = "verilenst";
constexpr std::string_view own_counter_key = "can";
// A stored period outside these bounds comes from an edited or damaged store: lives would pour
// in every frame, or never come back.
constexpr std::int32_t shortest_period = 1;
constexpr std::int32_t longest_period = 24 * 60 * 60;

// The result points into the caller's buffer and is good only while that buffer lives and is not
// rewritten. The longest value, -2147483648, takes 11 characters, so 16 are enough and the error
// code can be ignored.
std::string_view decimal(std::int32_t v, char (&buf)[16]) {
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return {buf, static_cast<std::size_t>(end - buf)};
}

// Adds without wrapping past the largest count.
std::int32_t add_capped(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits because overflow of a signed 32-bit sum is undefined: 2147483647 + 1 is
  // 2147483648 here and comes back as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(sum);
}

}  // namespace

// One instance shared through the runtime. on_start() fills it in again at each scene start, and
// the methods that read the marks and panels depend on that.
MenuObjects& MainMenu::objects() {
  return runtime().shared<MenuObjects>();
}

void MainMenu::open_if_hidden(ObjectRef r) const {
  if (!shown(r)) show(r);
}
void MainMenu::close_if_shown(ObjectRef r) const {
  if (shown(r)) hide(r);
}

// Needs a store. The scene's own numbers are passed as the defaults, so they count on a first run,
// and stored ones replace them afterwards.
void MainMenu::on_load() {
  Store& store = *services().store;
  lives = store.get(lives_key, lives);
  bonus = store.get(counter_key, bonus);
  const std::int32_t stored = store.get(period_key, seconds_per_life);
  // Both bounds are allowed: 1 and 86400 are taken, while 0 and 86401 leave the scene's value in
  // place. The first update() then stores the value in use over the refused one.
  if (stored >= shortest_period && stored <= longest_period) {
    seconds_per_life = stored;
  } else if (services().warn) {
    services().warn("the stored seconds per life (\"" + std::string(period_key) + "\" = " +
                    std::to_string(stored) + ") are outside 1 s to 24 h; using the scene's " +
                    std::to_string(seconds_per_life) + " s");
  }
}

void MainMenu::on_start() {
  load_interstitial();
  // Off until update() finds an ad loaded.
  set_interactable(lives_ad_button, false);
  set_interactable(bonus_ad_button, false);
  // A placement that cannot be obtained stays null, and its button stays off. The handlers are set
  // before the first load, so no answer arrives without one.
  if ((lives_ad = obtain_rewarded(*this, "rAd"))) {
    lives_ad->on_rewarded([this](const AdReward& r) { on_lives_ad_rewarded(r); });
    lives_ad->on_closed([this] { on_lives_ad_closed(); });
    load_lives_ad();
  }
  if ((bonus_ad = obtain_rewarded(*this, "rAd2"))) {
    bonus_ad->on_rewarded([this](const AdReward& r) { on_bonus_ad_rewarded(r); });
    bonus_ad->on_closed([this] { on_bonus_ad_closed(); });
    load_bonus_ad();
  }
  // Each start of the scene begins a whole period; the rest of an earlier countdown is not carried
  // over.
  seconds_left = static_cast<float>(seconds_per_life);

  MenuObjects& h = objects();
  h.two_player_mark = find("ıkı");
  h.four_player_mark = find("dort");
  h.single_panel = find("panelsıngle");
  h.lives_panel = find("canpn");
  h.bonus_panel = find("gppn");
  h.about_panel = find("pannear");

  // Visibility is set here whatever the scene says. The intro panel opens again on the reload for
  // a new life too, which is why resume() may have to hold back the typing until it closes.
  hide(h.two_player_mark);
  show(intro_video_panel);
  hide(h.four_player_mark);
  hide(h.lives_panel);
  hide(h.bonus_panel);
  hide(multi_panel);
  hide(h.single_panel);
  hide(h.about_panel);
  hide(second_video_panel);
}

void MainMenu::update() {
  // Comes after on_start() has hidden the panels, so what is reopened here stays open.
  resume();
  set_interactable(lives_ad_button, lives_ad && lives_ad->is_loaded());
  set_interactable(bonus_ad_button, bonus_ad && bonus_ad->is_loaded());

  seconds_left -= frame_time();
  // Whole seconds, rounded half away from zero; a remainder just below zero reads "0", never
  // "-0".
  char buf[32];
  // At 4.7 s left this is 5, and the wake below is due in 4.7 - 4.5 = 0.2 s, where the digit is
  // about to change. At 0.3 s left it is 0, and the wake is due in 0.3 s, when the life is.
  const double rounded = std::round(static_cast<double>(seconds_left));
  // The bound keeps the conversion to an integer within range; beyond it the result would be
  // undefined. The integer has no negative zero, so -0.3 reads "0". Not-a-number and infinity fail
  // the comparison and take the other branch.
  if (std::abs(rounded) < 1e15) {
    // Integer formatting: this runs every frame, and printf's float path costs a sixth of it.
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(rounded)).ptr;
    set_text(timer_label, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  } else {
    // A float can run to 39 digits; snprintf cuts the text to the buffer and ends it with a null.
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    set_text(timer_label, buf);
  }
  // The digit shown changes when the count passes the next half second below it; at zero a life
  // is given.
  wake_in(rounded >= 1 ? seconds_left - (rounded - 0.5) : std::max(0.0f, seconds_left));

  Store& store = *services().store;
  store.set(period_key, seconds_per_life);
  store.flush();  // writes nothing while the value is unchanged
  // Done before the labels are set, so they show the new count in this same update. seconds_left
  // is left alone; on_start() of the reloaded scene sets it.
  if (seconds_left <= 0) regenerate_life();
  char num[16];
  set_text(lives_label, decimal(lives, num));
  set_text(bonus_label, decimal(bonus, num));
  // add_bonus() changes the count only in memory; this is where that change reaches the store.
  store.set(counter_key, bonus);
  store.flush();
}

// Must run while the old scene is still there, since it reads the visibility and the input fields
// from it. The result lives in the runtime's shared state, where the reloaded scene's resume()
// finds it.
void MainMenu::keep_what_is_open() {
  MenuResume& r = runtime().shared<MenuResume>();
  const MenuObjects& h = objects();
  // Starts from a blank record, so no name or caret from an earlier reload is left in it.
  r = MenuResume{};
  r.pending = true;
  // The number of players of the marked board, 0 when neither mark is shown.
  r.board = shown(h.two_player_mark) ? 2 : shown(h.four_player_mark) ? 4 : 0;
  r.lives_panel = shown(h.lives_panel);
  r.names_panel = shown(scene().find_any("NamesPanel"));
  r.language_grid = shown(scene().find_any("languagegrid"));
  for (std::size_t at = 0; at < r.names.size(); ++at) {
    const ObjectRef field = scene().find_any("Name" + std::to_string(at + 1));
    const SceneObject* o = get(field);
    // A missing field, or one that takes no input, keeps its blank entry.
    if (!o || !o->input) continue;
    r.names[at] = o->input->text;
    if (runtime().focused() == field) {
      r.typing = static_cast<int>(at);
      r.caret = o->input->caret;
    }
  }
}

void MainMenu::resume() {
  MenuResume& r = runtime().shared<MenuResume>();
  // The tap that closes the intro takes the typing away from every field: it comes back after.
  if (r.typing_waits && !shown(intro_video_panel)) {
    r.typing_waits = false;
    const ObjectRef field = scene().find_any("Name" + std::to_string(r.typing + 1));
    if (shown(field)) runtime().set_focus(field);
  }
  if (!r.pending) return;
  // Cleared first, so the restoring happens once for each reload.
  r.pending = false;
  if (r.board == 2) choose_two_player();
  if (r.board == 4) choose_four_player();
  if (r.lives_panel) open_lives_panel();
  if (r.language_grid) open_if_hidden(scene().find_any("languagegrid"));
  // The names are put back only if their panel was open; otherwise the fields keep what the scene
  // gives them.
  if (!r.names_panel) return;
  open_if_hidden(scene().find_any("NamesPanel"));
  for (std::size_t at = 0; at < r.names.size(); ++at) {
    const ObjectRef field = scene().find_any("Name" + std::to_string(at + 1));
    SceneObject* o = get(field);
    if (!o || !o->input) continue;
    o->input->text = r.names[at];
    const bool typing = static_cast<int>(at) == r.typing;
    // The caret is held within the text: a kept caret of 5 in a text of 3 bytes becomes 3. Fields
    // not being typed in get theirs at the end.
    o->input->caret = typing ? std::min(r.caret, o->input->text.size()) : o->input->text.size();
    if (typing) {
      // Focus is given now and once more after the intro closes, because the tap that closes it
      // takes the focus away.
      runtime().set_focus(field);
      r.typing_waits = true;
    }
  }
}

// The open panels are noted before anything else, and the raised count is stored in the same call,
// because on_load() of the reloaded menu reads its lives from the store.
void MainMenu::regenerate_life() {
  keep_what_is_open();
  runtime().request_load(0);
  lives = add_capped(lives, 1);
  Store& store = *services().store;
  store.set(lives_key, lives);
  store.flush();
}

// Raises the count in memory without storing it, unlike regenerate_life() and reward_lives();
// update() shows it but does not store it either.
void MainMenu::add_life() {
  lives = add_capped(lives, 1);
}
void MainMenu::add_bonus() {
  bonus = add_capped(bonus, 1);
}

void MainMenu::choose_two_player() {
  MenuObjects& h = objects();
  if (!shown(h.two_player_mark)) show(h.two_player_mark);
  // The other mark goes only once this one is really shown, so a mark that cannot be shown does
  // not cost the player the earlier choice.
  if (shown(h.two_player_mark)) hide(h.four_player_mark);
}

void MainMenu::choose_four_player() {
  MenuObjects& h = objects();
  if (!shown(h.four_player_mark)) show(h.four_player_mark);
  if (shown(h.four_player_mark)) hide(h.two_player_mark);
}

// Checks for a life but takes none; spend_life() does that and has to come after. With one life
// left, spending first would leave 0 and this would refuse to open the board.
void MainMenu::enter_two_player() {
  if (lives >= 1 && shown(objects().two_player_mark)) runtime().request_load(1);
}

void MainMenu::enter_four_player() {
  if (lives >= 1 && shown(objects().four_player_mark)) runtime().request_load(2);
}

// Takes one life for the marked board, and none with no mark shown or no lives left. The choose
// methods keep one mark at a time, so the two tests do not both take a life.
void MainMenu::spend_life() {
  MenuObjects& h = objects();
  if (lives >= 1) {
    if (shown(h.two_player_mark)) lives -= 1;
    if (shown(h.four_player_mark)) lives -= 1;
  }
  Store& store = *services().store;
  store.set(lives_key, lives);
  store.flush();
}

// The single and multi panels replace each other, and the about panel replaces both. Opening
// either of those two does not close the about panel.
void MainMenu::open_single_panel() {
  open_if_hidden(objects().single_panel);
  close_if_shown(multi_panel);
}
void MainMenu::close_single_panel() {
  close_if_shown(objects().single_panel);
}
void MainMenu::open_multi_panel() {
  open_if_hidden(multi_panel);
  close_if_shown(objects().single_panel);
}
void MainMenu::close_multi_panel() {
  close_if_shown(multi_panel);
}
void MainMenu::open_about_panel() {
  MenuObjects& h = objects();
  open_if_hidden(h.about_panel);
  close_if_shown(h.single_panel);
  close_if_shown(multi_panel);
}
void MainMenu::close_about_panel() {
  close_if_shown(objects().about_panel);
}
void MainMenu::open_lives_panel() {
  open_if_hidden(objects().lives_panel);
}
void MainMenu::close_lives_panel() {
  close_if_shown(objects().lives_panel);
}
void MainMenu::open_bonus_panel() {
  open_if_hidden(objects().bonus_panel);
}
void MainMenu::close_bonus_panel() {
  close_if_shown(objects().bonus_panel);
}
// The intro's script is looked up by its panel's name followed by ":VIDEOOYNAT", so renaming the
// script's object breaks the link. If nothing of the type IntroVideo is found, the panel still
// closes and stop() is skipped.
void MainMenu::close_intro_video() {
  close_if_shown(intro_video_panel);
  // The intro is not shown again in this scene: a clip skipped before its end gives back its
  // decoder and its picture (about 3 MiB) at once.
  if (const SceneObject* panel = get(intro_video_panel))
    if (auto* intro = dynamic_cast<IntroVideo*>(scene().find_script(panel->name + ":VIDEOOYNAT")))
      intro->stop();
}
void MainMenu::open_second_video() {
  open_if_hidden(second_video_panel);
}
void MainMenu::close_second_video() {
  close_if_shown(second_video_panel);
}
void MainMenu::quit() {
  runtime().quit();
}
void MainMenu::toggle_sound() {
  runtime().set_sound_paused(!runtime().sound_paused());
}

// Called at the start and again after each closing, so the next interstitial is requested ahead of
// its showing.
void MainMenu::load_interstitial() {
  interstitial.load(*this, interstitial_unit);
}
void MainMenu::on_interstitial_closed() {
  load_interstitial();
}
void MainMenu::show_interstitial() {
  interstitial.show();
}
// Both rewarded placements go round in the same way: load at the start, show on request, load
// again once closed. Without a placement, loading and showing do nothing.
void MainMenu::load_lives_ad() {
  if (lives_ad) lives_ad->load(lives_ad_unit);
}
void MainMenu::load_bonus_ad() {
  if (bonus_ad) bonus_ad->load(bonus_ad_unit);
}
// The amount the service reports is ignored: a reward is always `reward_amount`.
void MainMenu::on_lives_ad_rewarded(const AdReward&) {
  reward_lives();
}
void MainMenu::on_bonus_ad_rewarded(const AdReward&) {
  reward_bonus();
}
void MainMenu::on_lives_ad_closed() {
  load_lives_ad();
}
void MainMenu::on_bonus_ad_closed() {
  load_bonus_ad();
}
void MainMenu::show_lives_ad() {
  if (lives_ad) lives_ad->show();
}
void MainMenu::show_bonus_ad() {
  if (bonus_ad) bonus_ad->show();
}

// `count` refers to the member itself, so member, store and label all take the new value together.
// With 4 lives and a reward of 1, each holds 5. The button goes off at once, and update() turns it
// on again when an ad is loaded.
void MainMenu::reward(std::int32_t& count, std::string_view key, ObjectRef label,
                      ObjectRef ad_button) {
  count = add_capped(count, reward_amount);
  Store& store = *services().store;
  store.set(key, count);
  store.flush();
  char num[16];
  set_text(label, decimal(count, num));
  set_interactable(ad_button, false);
}

void MainMenu::reward_lives() {
  reward(lives, lives_key, lives_label, lives_ad_button);
}

void MainMenu::reward_bonus() {
  reward(bonus, counter_key, bonus_label, bonus_ad_button);
}

ScriptClass MainMenu::describe() {
  // The strings are the names known outside the class and are separate from the C++ members: a
  // member can be renamed freely, a string only together with whatever uses it.
  ClassBuilder<MainMenu> b("game2");
  b.field("panmultı", &MainMenu::multi_panel)
      .field("vıdeopanel", &MainMenu::intro_video_panel)
      .field("panelıkı", &MainMenu::second_video_panel)
      .field("can", &MainMenu::lives)
      .field("can_text", &MainMenu::lives_label, "label")
      .field("gp", &MainMenu::bonus)
      .field("gp_text", &MainMenu::bonus_label, "label")
      .field("verilen", &MainMenu::seconds_per_life)
      .state("zaman", &MainMenu::seconds_left)
      .field("Timer", &MainMenu::timer_label, "label")
      .field("id", &MainMenu::lives_ad_unit)
      .field("id2", &MainMenu::bonus_ad_unit)
      .field("count", &MainMenu::reward_amount)
      .field("rewardButton", &MainMenu::lives_ad_button, "button")
      .field("rewardButton2", &MainMenu::bonus_ad_button, "button")
      .field("idAndroid", &MainMenu::interstitial_unit);
  // The table takes methods without arguments, so the handlers that receive an AdReward are left
  // out, and "Reward" and "Reward2" reach the same effect directly. Two names, "cıkartık" and
  // "quıt", lead to quit().
  const std::pair<const char*, void (MainMenu::*)()> operations[] = {
      {"te1", &MainMenu::choose_two_player},
      {"te3", &MainMenu::choose_four_player},
      {"gec", &MainMenu::enter_two_player},
      {"gec3", &MainMenu::enter_four_player},
      {"asasa", &MainMenu::spend_life},
      {"sınglee", &MainMenu::open_single_panel},
      {"kapansınglee", &MainMenu::close_single_panel},
      {"multııı", &MainMenu::open_multi_panel},
      {"kapapanmultı", &MainMenu::close_multi_panel},
      {"panne", &MainMenu::open_about_panel},
      {"pannekapat", &MainMenu::close_about_panel},
      {"accan", &MainMenu::open_lives_panel},
      {"kapacan", &MainMenu::close_lives_panel},
      {"acgp", &MainMenu::open_bonus_panel},
      {"kapagppn", &MainMenu::close_bonus_panel},
      {"basla", &MainMenu::close_intro_video},
      {"açvıdeo", &MainMenu::open_second_video},
      {"kapatvıdeo", &MainMenu::close_second_video},
      {"cıkartık", &MainMenu::quit},
      {"quıt", &MainMenu::quit},
      {"mute", &MainMenu::toggle_sound},
      {"canver", &MainMenu::regenerate_life},
      {"crekal", &MainMenu::add_life},
      {"gprekal", &MainMenu::add_bonus},
      {"Request", &MainMenu::load_interstitial},
      {"InterstitialClosed", &MainMenu::on_interstitial_closed},
      {"Show", &MainMenu::show_interstitial},
      {"RequestAds", &MainMenu::load_lives_ad},
      {"RequestAds2", &MainMenu::load_bonus_ad},
      {"VideoClosed", &MainMenu::on_lives_ad_closed},
      {"VideoClosed2", &MainMenu::on_bonus_ad_closed},
      {"ShowAds", &MainMenu::show_lives_ad},
      {"ShowAds2", &MainMenu::show_bonus_ad},
      {"Reward", &MainMenu::reward_lives},
      {"Reward2", &MainMenu::reward_bonus},
  };
  for (const auto& [name, operation] : operations) b.op(name, operation);
  // The same six names that on_start() passes to find(); a change to one list needs the same
  // change in the other.
  b.looks_up({"ıkı", "dort", "panelsıngle", "canpn", "gppn", "pannear"})
      .check([](const MainMenu& m, const Scene&, CheckReport& r) {
        // Looks at the number set in the scene; a stored period is tested separately in on_load(),
        // which falls back to this one.
        if (m.seconds_per_life < 1)
          r.errors.push_back("verilen, the seconds per regenerated life, must be at least 1, not " +
                             std::to_string(m.seconds_per_life));
        if (m.reward_amount < 0)
          r.errors.push_back("count, the reward amount, must not be negative");
        for (auto [ref, name] : {std::pair{m.multi_panel, "panmultı"},
                                 {m.intro_video_panel, "vıdeopanel"},
                                 {m.second_video_panel, "panelıkı"},
                                 {m.lives_label, "can_text"},
                                 {m.bonus_label, "gp_text"},
                                 {m.timer_label, "Timer"},
                                 {m.lives_ad_button, "rewardButton"},
                                 {m.bonus_ad_button, "rewardButton2"}})
          if (ref.empty()) r.errors.push_back(std::string(name) + " is not set");
      })
      .shared(
          "t1",
          [](Runtime& rt) { return describe_ref(rt, rt.shared<MenuObjects>().two_player_mark); })
      .shared("t3", [](Runtime& rt) {
        return describe_ref(rt, rt.shared<MenuObjects>().four_player_mark);
      });
  return b.build();
}

// Shows the stored total, 0 on a first run, even when no ad placement can be obtained.
void RewardedPlacement::on_start() {
  char num[16];
  set_text(counter_label, decimal(services().store->get(own_counter_key, 0), num));
  if ((ad = obtain_rewarded(*this, "rAd"))) {
    ad->on_rewarded([this](const AdReward& r) { on_rewarded(r); });
    ad->on_closed([this] { on_closed(); });
    load_ad();
  }
}

void RewardedPlacement::load_ad() {
  if (ad) ad->load(ad_unit);
}
void RewardedPlacement::on_rewarded(const AdReward&) {
  reward();
}
void RewardedPlacement::on_closed() {
  load_ad();
}
void RewardedPlacement::show_ad() {
  if (ad) ad->show();
}

// The total has no member of its own: it is read from the store, raised and written back. A stored
// 7 with a reward of 1 becomes 8, and the menu's lives are not touched.
void RewardedPlacement::reward() {
  Store& store = *services().store;
  const std::int32_t total = add_capped(store.get(own_counter_key, 0), reward_amount);
  store.set(own_counter_key, total);
  store.flush();
  char num[16];
  set_text(counter_label, decimal(total, num));
}

ScriptClass RewardedPlacement::describe() {
  return ClassBuilder<RewardedPlacement>("rewardedmanager")
      .field("id", &RewardedPlacement::ad_unit)
      .field("count", &RewardedPlacement::reward_amount)
      .field("can_text", &RewardedPlacement::counter_label, "label")
      .op("RequestAds", &RewardedPlacement::load_ad)
      .op("VideoClosed", &RewardedPlacement::on_closed)
      .op("ShowAds", &RewardedPlacement::show_ad)
      .op("Reward", &RewardedPlacement::reward)
      .build();
}

}  // namespace dicedare
