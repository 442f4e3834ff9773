#pragma once
// One run of the game: the scene that is loaded now, the state that outlives scene changes
// (what the board scripts keep for the whole run), the services, and the frame loop.
//
// A frame: stamp the time; scene-start hooks of scripts whose object has become visible; input
// (taps reach the topmost visible tappable object); events handed over from other threads;
// per-frame updates in tree order; due routines; and last, a requested scene load.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/handover.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/services.h"

namespace dicedare {

// The scenes of the game by number, each a file under assets/scenes/.
struct SceneEntry {
  int number;
  std::string name;  // "menu", "board2", ...
  std::string file;  // path relative to the assets folder
};

const std::vector<SceneEntry>& scene_list();
// A scene number from "0".."3" or a name; nullopt when it names no scene.
std::optional<int> parse_scene(std::string_view text);

// Images by resource path, interned so that scripts can set them every frame for free.
class SpriteTable {
 public:
  SpriteId intern(const std::string& path);
  const std::string& path(SpriteId id) const;
  std::size_t size() const { return paths_.size(); }

 private:
  std::vector<std::string> paths_;
  std::unordered_map<std::string, SpriteId> ids_;
};

enum class Key { Backspace, Delete, Left, Right, Home, End };

class Runtime {
 public:
  Runtime(Services services, const ScriptRegistry& registry);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Loads a scene at once (used at start and by tests); false with `error()` set on failure.
  bool load(int number);
  // Requests a scene load; it happens at the end of the current frame. The last request wins.
  void request_load(int number) { pending_load_ = number; }
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // Message of the last failed load, naming file, object and field.
  const std::string& error() const { return error_; }

  // Runs one frame of `dt` seconds.
  void frame(float dt);

  // Input, delivered in the next frame's input stage.
  void tap_at(float x, float y) { taps_.push_back({x, y}); }
  // Typed text goes to the focused input field, within its limits.
  void text_input(std::string_view utf8);
  void set_composition(std::string_view utf8);
  void key(Key k);
  ObjectRef focused() const { return focus_; }
  void set_focus(ObjectRef r) { focus_ = r; }
  // Sets a field's text as typed or pasted: invalid bytes dropped, cut to the field's length.
  static void assign_input(InputField& field, std::string_view utf8);
  // Inserts typed or pasted text at the caret, within the field's length.
  static void type_into(InputField& field, std::string_view utf8);
  // Applies an editing key at the caret.
  static void press_key(InputField& field, Key k);

  // The PNG images of a folder of the assets, sorted by file name.
  std::vector<SpriteId> sprite_folder(const std::string& folder);

  Scene* scene() { return scene_.get(); }
  const Scene* scene() const { return scene_.get(); }
  Services& services() { return services_; }
  const ScriptRegistry& registry() const { return registry_; }
  SpriteTable& sprites() { return sprites_; }
  const SpriteTable& sprites() const { return sprites_; }
  HandoverQueue& handover() { return handover_; }
  RollRig& rig() { return rig_; }

  // State that lives for the whole run (the boards' shared fields), created on first use.
  template <class T>
  T& shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot.has_value()) slot.emplace<T>();
    return std::any_cast<T&>(slot);
  }

  // The global pause flag of all sound; it outlives scene changes but not the run.
  bool sound_paused() const { return sound_paused_; }
  void set_sound_paused(bool paused);

  // The game time of the next frame that something waits for with no input: a routine's
  // wake, a script's wake_in(), a pressed button letting go, a scene to load, a tap or event to
  // deliver; time() when that is the next frame; infinity when only input can change anything.
  // Between such times a window may sleep: the frames would show nothing new.
  double next_due();
  void wake_at(double game_time) { wake_at_ = std::min(wake_at_, game_time); }

  double time() const { return time_; }
  float frame_time() const { return frame_time_; }
  std::uint64_t frame_number() const { return frame_number_; }

  // Called after every scene load (the window backend drops its per-scene caches).
  std::function<void(Scene&)> on_scene_loaded;

 private:
  void run_starts();
  void deliver_tap(float x, float y);
  void tap_object(ObjectRef r);
  bool build(int number, std::unique_ptr<Scene>& out);

  Services services_;
  const ScriptRegistry& registry_;
  std::unique_ptr<Scene> scene_;
  std::uint64_t next_serial_ = 1;
  std::optional<int> pending_load_;
  bool quit_requested_ = false;
  std::string error_;
  std::vector<std::pair<float, float>> taps_;
  std::vector<std::pair<float, float>> taps_now_;
  ObjectRef focus_;
  SpriteTable sprites_;
  HandoverQueue handover_;
  RollRig rig_;
  std::unordered_map<std::type_index, std::any> shared_;
  std::map<std::string, std::string> file_cache_;  // scene files read once per run
  bool sound_paused_ = false;
  double time_ = 0;
  double wake_at_ = std::numeric_limits<double>::infinity();  // asked for in this frame
  bool due_now_ = false;  // the last frame left work for the next one
  float frame_time_ = 0;
  std::uint64_t frame_number_ = 0;
  friend class SceneBuilder;
};

}  // namespace dicedare
