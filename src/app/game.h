#pragma once
// A game session: the services of a run, the run itself, and restarting it from the store on
// disk as closing and reopening the game would. Used by the window, the headless automation
// driver and the tests alike.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/session.h"
#include "platform/store.h"

namespace dicedare {

class AdService;
class RoomControl;
class VideoService;

struct GameOptions {
  std::string assets_dir;
  std::string data_dir;    // empty: the default folder; ":memory:": no file at all
  std::uint64_t seed = 0;  // dice seed; 0: from the clock
  int start_scene = 0;
  bool ads = true;
  bool real_time_tick = false;  // the card-draw tick follows the wall clock (window) or game time
  bool real_time_ads = false;   // ad loads take wall-clock time (a played window) or game time
  Layout layout = Layout::Landscape;  // how the scenes are arranged at start
  float aspect = 0;                   // the screen's long side over its short one (0: unknown)
  bool reduced_motion = false;        // pieces make less of their own motion
  // The languages of the system (the desktop's locale) or the browser, most preferred first:
  // a first start with no language stored speaks the first the game has, and so does the
  // dialog of a second start. Empty (tests): the scenes' own default.
  std::vector<std::string> system_languages;
  // Opens the store of a folder as open_store() does; unset: open_store() itself. The web
  // build keeps its store in the browser.
  std::function<std::unique_ptr<Store>(const std::string& dir, const StoreWarn& warn,
                                       std::string& refused)>
      store_opener;
  // Called after every scene load, before its first frame: the port takes out what it does
  // not offer (the page has no Quit: the browser closes a tab) and tells its host.
  std::function<void(Scene&)> scene_loaded;
};

// The card-draw tick: game time in milliseconds, or a fixed value set by the driver.
class GameTick final : public TickSource {
 public:
  explicit GameTick(bool real_time);
  std::uint32_t milliseconds() override;
  void set_runtime(const Runtime* rt) { rt_ = rt; }
  void fix(std::optional<std::uint32_t> ms) { fixed_ = ms; }

 private:
  const Runtime* rt_ = nullptr;
  std::optional<std::uint32_t> fixed_;
  bool real_time_;
  std::int64_t origin_ms_;
};

class Game final : public Session {
 public:
  // Pieces make less of their own motion from now on, in this run and the runs after it.
  void set_reduced_motion(bool on);
  using Warn = std::function<void(const std::string&)>;
  // `audio`, `video` and `ads` may be null: silent, no video, the local ad service.
  Game(GameOptions options, Warn warn, Audio* audio = nullptr, VideoService* video = nullptr,
       AdService* ads = nullptr);
  ~Game() override;

  // Begins a run in the start scene; false with the message in error().
  bool start();
  // Ends the run and begins a new one from the stored values.
  bool restart();
  const std::string& error() const { return error_; }
  // Whether start() failed because another running game holds the data folder.
  bool folder_in_use() const { return !store_; }
  // What the player is told then, in the language that game keeps (else the system's, else
  // English).
  std::string folder_in_use_message() const;

  Runtime& runtime() override { return *runtime_; }
  std::uint64_t run_number() const override { return runs_; }
  Store& store() { return *store_; }
  GameTick& tick() { return tick_; }
  Random& random() { return *random_; }
  const GameOptions& options() const { return options_; }
  RecordingAudio* recording_audio() { return recording_audio_.get(); }
  AdService* ads() override { return ads_; }
  const std::string& assets_dir() const override { return options_.assets_dir; }
  bool save_at_exit() override;
  // On a board; the menu lets the screen sleep.
  bool keeps_screen_awake() override;

  // The room of phones the port made when rooms are on; null: the single-screen game alone.
  // It plays at the end of every frame of every run and is closed before a run ends. `rooms`
  // must outlive the game's runs.
  void set_rooms(RoomControl* rooms);
  RoomControl* rooms() { return rooms_; }

 private:
  void hook_rooms();
  void open_store();
  GameOptions options_;
  Warn warn_;
  std::unique_ptr<RecordingAudio> recording_audio_;
  Audio* audio_;
  VideoService* video_;
  std::unique_ptr<AdService> own_ads_;
  AdService* ads_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Random> random_;
  GameTick tick_;
  std::unique_ptr<Runtime> runtime_;
  std::string error_;
  std::string data_dir_;  // the folder of the store
  std::uint64_t runs_ = 0;
  RoomControl* rooms_ = nullptr;
};

// The script classes and the scenes of the game.
const ScriptRegistry& game_scripts();
// The game's scenes by number, and a scene number from "0".."3" or a name.
const std::vector<SceneEntry>& scene_list();
std::optional<int> parse_scene(std::string_view text);

}  // namespace dicedare
