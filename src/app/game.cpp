/*
 * Builds a run out of its services and tears it down in an order that keeps them alive as long as
 * the run uses them. The constructor picks the services and opens the store, start() makes a
 * runtime over them and loads the start scene, and restart() goes through both steps again on the
 * same object. Without a store no run can begin: start() then fails and error_ holds the reason.
 */
#include "app/game.h"

#include <chrono>

#include "app/room_control.h"
#include "locale/language.h"
#include "platform/ads.h"
#include "platform/video.h"

namespace dicedare {

namespace {
// A monotonic clock: setting the system's time does not move it. Its zero point is unspecified, so
// GameTick counts from origin_ms_.
std::int64_t wall_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

GameTick::GameTick(bool real_time) : real_time_(real_time), origin_ms_(wall_ms()) {}

// A fixed value wins over both clocks. A runtime time of 1.5 gives 1500, and without a runtime the
// tick is 0.
std::uint32_t GameTick::milliseconds() {
  if (fixed_) return *fixed_;
  if (real_time_) return static_cast<std::uint32_t>(wall_ms() - origin_ms_);
  return rt_ ? static_cast<std::uint32_t>(rt_->time() * 1000.0) : 0;
}

Game::Game(GameOptions options, Warn warn, Audio* audio, VideoService* video, AdService* ads)
    : options_(std::move(options)),
      warn_(std::move(warn)),
      audio_(audio),
      video_(video),
      ads_(ads),
      tick_(options_.real_time_tick) {
  if (!audio_) {
    recording_audio_ = std::make_unique<RecordingAudio>();
    audio_ = recording_audio_.get();
  }
  if (!ads_) {
    own_ads_ = make_local_ad_service(options_.ads, !options_.real_time_ads);
    ads_ = own_ads_.get();
  }
  std::uint64_t seed = options_.seed;
  if (seed == 0) seed = static_cast<std::uint64_t>(wall_ms());
  random_ = std::make_unique<SeededRandom>(seed);
  open_store();
}

// The runtime was given plain pointers to the store, the dice and the ads, so it goes first; the
// members that own them are destroyed after this body.
Game::~Game() {
  if (rooms_) rooms_->close();  // its events go to this run's queue
  runtime_.reset();
  if (ads_) ads_->shutdown();
}

void Game::open_store() {
  if (options_.data_dir == ":memory:") {
    if (!store_) store_ = std::make_unique<MemoryStore>();
    return;  // a memory store survives restarts of the same session, as a file would
  }
  // Let go of before the folder is opened again, or a restart would have two stores on it at once.
  store_.reset();
  data_dir_ = options_.data_dir.empty() ? default_data_dir() : options_.data_dir;
  std::string refused;
  store_ = options_.store_opener ? options_.store_opener(data_dir_, warn_, refused)
                                 : dicedare::open_store(data_dir_, warn_, refused);
  if (!store_) error_ = refused;
}

std::string Game::folder_in_use_message() const {
  const std::int32_t language =
      preferred_language(read_store_values(data_dir_), options_.system_languages);
  return filled_in(system_texts_of(language).already_running, "dir", data_dir_);
}

bool Game::start() {
  if (!store_) return false;  // another game holds the data folder: error() says so
  Services s;
  s.random = random_.get();
  s.tick = &tick_;
  s.store = store_.get();
  s.audio = audio_;
  s.video = video_;
  s.ads = ads_;
  s.assets_dir = options_.assets_dir;
  s.warn = warn_;
  runtime_ = std::make_unique<Runtime>(s, game_scripts());
  ++runs_;
  tick_.set_runtime(runtime_.get());
  runtime_->set_layout(options_.layout, options_.aspect);
  runtime_->set_reduced_motion(options_.reduced_motion);
  // Must come before the next line reads the language back from the store, so that a first start
  // already speaks the system's language.
  adopt_system_language(*store_, options_.system_languages);
  runtime_->set_system_texts(system_texts_of(store_->get(language_key, 0)));
  hook_rooms();
  if (options_.scene_loaded) runtime_->on_scene_loaded = options_.scene_loaded;
  if (!runtime_->load(options_.start_scene)) {
    error_ = runtime_->error();
    return false;
  }
  return true;
}

bool Game::save_at_exit() {
  // Tried at once, whatever the store's retry timer says; a lock another program lets go of
  // within half a second is waited for.
  if (!store_ || store_->save_now(std::chrono::milliseconds(500))) return true;
  warn_(
      "could not save before closing: the progress made since the store stopped saving is "
      "lost");
  return false;
}

bool Game::keeps_screen_awake() {
  const Scene* scene = runtime_ ? runtime_->scene() : nullptr;
  return scene && scene->name() != "menu";
}

void Game::set_rooms(RoomControl* rooms) {
  rooms_ = rooms;
  hook_rooms();
}

// Does nothing until a runtime exists, so set_rooms() may come before start(), which calls this
// again for each new runtime.
void Game::hook_rooms() {
  if (!runtime_) return;
  runtime_->shared<RoomsOfRun>().control = rooms_;
  if (!rooms_) {
    runtime_->after_frame = {};
    return;
  }
  runtime_->after_frame = [this] { rooms_->frame(*runtime_, ads_); };
}

// The old run ends before the save, so that values it still writes while ending are included.
bool Game::restart() {
  if (rooms_) rooms_->close();  // a room belongs to the run it was opened in
  runtime_.reset();
  save_at_exit();  // as closing the game would: the last flush is tried at once
  if (ads_) ads_->reset();
  open_store();
  return start();
}

void Game::set_reduced_motion(bool on) {
  options_.reduced_motion = on;
  if (runtime_) runtime_->set_reduced_motion(on);
}

}  // namespace dicedare
