#pragma once
// The main menu: choose a board and enter it for a life, lives that regenerate on a countdown
// while the menu is shown, a second counter, information panels, two rewarded-video placements
// and an interstitial.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/script.h"
#include "platform/script_ads.h"

namespace dicedare {

// The objects the menu looks up by name at scene start; they last for the run.
struct MenuObjects {
  ObjectRef two_player_mark, four_player_mark;  // while visible, that board can be entered
  ObjectRef single_panel, lives_panel, bonus_panel, about_panel;
};

// What the players were doing in the menu when a regained life reloaded it: the board they
// chose, the panels they had open and what they were typing. Kept for the run, taken up once
// by the reloaded menu.
struct MenuResume {
  bool pending = false;
  int board = 0;  // 2 or 4 players, 0 for none chosen
  bool lives_panel = false, names_panel = false, language_grid = false;
  std::array<std::string, 4> names;  // what each name field held
  int typing = -1;                   // the name field that had the typing, 0-based
  std::size_t caret = 0;
  bool typing_waits = false;  // the typing goes back to its field once the intro is closed
};

class MainMenu final : public Script {
 public:
  // Panels set in the scene.
  ObjectRef multi_panel, intro_video_panel, second_video_panel;
  // Lives and the second counter.
  std::int32_t lives = 5;
  ObjectRef lives_label;
  std::int32_t bonus = 0;
  ObjectRef bonus_label;
  std::int32_t seconds_per_life = 300;
  float seconds_left = 0;  // until the next life
  ObjectRef timer_label;
  // Advertising: a rewarded placement for lives and one for the second counter.
  std::shared_ptr<RewardedAd> lives_ad, bonus_ad;
  std::string lives_ad_unit, bonus_ad_unit;
  std::int32_t reward_amount = 1;
  ObjectRef lives_ad_button, bonus_ad_button;
  ScriptInterstitial interstitial;
  std::string interstitial_unit;

  void on_load() override;
  void on_start() override;
  void update() override;

  // Choosing and entering a board; the entry spends a life.
  void choose_two_player();
  void choose_four_player();
  void enter_two_player();
  void enter_four_player();
  void spend_life();
  // The information panels.
  void open_single_panel();
  void close_single_panel();
  void open_multi_panel();
  void close_multi_panel();
  void open_about_panel();
  void close_about_panel();
  void open_lives_panel();
  void close_lives_panel();
  void open_bonus_panel();
  void close_bonus_panel();
  void close_intro_video();
  void open_second_video();
  void close_second_video();
  void quit();
  void toggle_sound();
  // Gives a life and reloads the menu: what the countdown does when it runs out.
  void regenerate_life();
  void add_life();
  void add_bonus();

  // Advertising.
  void load_interstitial();
  void on_interstitial_closed();
  void show_interstitial();
  void load_lives_ad();
  void load_bonus_ad();
  void on_lives_ad_rewarded(const AdReward& reward);
  void on_bonus_ad_rewarded(const AdReward& reward);
  void on_lives_ad_closed();
  void on_bonus_ad_closed();
  void show_lives_ad();
  void show_bonus_ad();
  void reward_lives();
  void reward_bonus();

  static ScriptClass describe();

 private:
  MenuObjects& objects();
  // Before a regained life reloads the menu: what the players were doing. After: back to it.
  void keep_what_is_open();
  void resume();
  void open_if_hidden(ObjectRef r) const;
  void close_if_shown(ObjectRef r) const;
  // An ad watched to the end: the count grows by the reward, is stored under `key` and shown,
  // and the ad's button rests until the next ad has loaded.
  void reward(std::int32_t& count, std::string_view key, ObjectRef label, ObjectRef ad_button);
};

// The stand-alone rewarded placement with a counter of its own under "can".
class RewardedPlacement final : public Script {
 public:
  std::shared_ptr<RewardedAd> ad;
  std::string ad_unit;
  std::int32_t reward_amount = 1;
  ObjectRef counter_label;

  void on_start() override;
  void load_ad();
  void on_rewarded(const AdReward& reward);
  void on_closed();
  void show_ad();
  void reward();

  static ScriptClass describe();
};

}  // namespace dicedare
