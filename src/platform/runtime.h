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
#include "platform/system_texts.h"

namespace dicedare {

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

// Keys the game reacts to. The editing keys work on the focused input field; Tab, the arrows,
// Enter, Space and Escape drive the controls from the keyboard.
enum class Key {
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Tab,
  BackTab,
  Up,
  Down,
  Enter,
  Space,
  Escape
};

// How long a control keeps its pressed look after it acted, in seconds of run time.
inline constexpr double pressed_look_seconds = 0.18;
// How long a press must last to be a long press (a button's `on_hold` instead of a tap).
inline constexpr double long_press_seconds = 0.5;
// A press that begins this soon after a tap changed the screen under it (a scene loaded, a
// panel opened or closed) reaches nothing: it was aimed at what was there before, as the second
// click of a double click on a button that changes the scene.
inline constexpr double settle_seconds = 0.35;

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

  // Pointer input, delivered in the next frame's input stage. A control acts when the pointer
  // is pressed and released on it: pressed on it and released elsewhere, nothing happens. A
  // button with a long-press action runs it instead once the press has lasted long enough.
  void pointer_down(float x, float y) { pointer_events_.push_back({x, y, true}); }
  void pointer_up(float x, float y) { pointer_events_.push_back({x, y, false}); }
  // A tap: press and release at one point.
  void tap_at(float x, float y) {
    pointer_down(x, y);
    pointer_up(x, y);
  }
  // Where the pointer is now (for the hover look), or that it has left the scene.
  void pointer_at(float x, float y);
  void pointer_gone() { pointer_inside_ = false; }
  // The control under the pointer; empty when none or the pointer is away.
  ObjectRef hovered() const;
  // The control pressed and not yet released, while the pointer still lies on it.
  ObjectRef held() const;
  // The run time from which a press reaches what the screen shows now.
  double settled_at() const { return layer_changed_at_ + settle_seconds; }

  // Typed text goes to the focused input field, within its limits.
  void text_input(std::string_view utf8);
  void set_composition(std::string_view utf8);
  // A key press: the editing keys edit the focused field; Tab and the arrows move the focus
  // ring over the controls of the top layer; Enter or Space press the control in the ring
  // (Space, with no ring, the "space" shortcut: the dice); Escape leaves a field, else presses
  // the "escape" shortcut (a panel's close button). Presses act in the next frame's input
  // stage, as taps do. False when the key did nothing.
  bool key(Key k);
  ObjectRef focused() const { return focus_; }
  void set_focus(ObjectRef r) { focus_ = r; }
  // The control in the focus ring, while it lies in the top layer; empty otherwise.
  ObjectRef key_focus() const;
  // Puts `r` in the focus ring while the players use the keyboard (the last input was a key),
  // as a new card does with its Done button; with the pointer in use it does nothing.
  void offer_key_focus(ObjectRef r);
  // The controls a tap at their centre reaches (the top layer), in tree order.
  std::vector<ObjectRef> focusable() const;
  // Inserts typed or pasted text (see typed_text) at the caret. Text beyond the field's length
  // is refused: a field that keeps text whole takes none of it, any other the part that fits,
  // cut between whole characters and at the last space among its last 15 characters when it
  // has one. False then, and the field shows its cue from game time `now` on.
  static bool type_into(InputField& field, std::string_view utf8, double now = no_cue);
  // Sets a field's text as if typed into it empty; false when the limit refused some of it.
  static bool assign_input(InputField& field, std::string_view utf8, double now = no_cue);
  static constexpr double no_cue = -1e9;
  // Applies an editing key at the caret.
  static void press_key(InputField& field, Key k);
  // Takes up what an editor outside the game (the page's text input element) holds for the
  // focused field: the text before its caret and after it. What differs from the field's text
  // is typed at that place by the field's rules, as type_into types it; `composing`: the
  // different part is an input method's composition, shown at the caret but not typed yet.
  // False when the field refused some of it (or no field has the typing).
  bool edit_focused_field(std::string_view before, std::string_view after, bool composing);
  static bool take_edit(InputField& field, std::string_view before, std::string_view after,
                        bool composing, double now = no_cue);
  // Presses a control of the top layer, in the next frame's input stage, as a tap at its
  // centre would (a field takes the typing): what a screen reader's press on the page's
  // mirror of it does. False when `r` is no control a tap reaches now.
  bool press(ObjectRef r);

  // The PNG images of a folder of the assets, sorted by file name.
  std::vector<SpriteId> sprite_folder(const std::string& folder);

  Scene* scene() { return scene_.get(); }
  const Scene* scene() const { return scene_.get(); }
  Services& services() { return services_; }
  const Services& services() const { return services_; }
  const ScriptRegistry& registry() const { return registry_; }
  SpriteTable& sprites() { return sprites_; }
  const SpriteTable& sprites() const { return sprites_; }
  HandoverQueue& handover() { return handover_; }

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

  // The texts the platform shows by itself, in the current language: the game sets them when
  // the language is read or chosen.
  const SystemTexts& system_texts() const { return system_texts_; }
  void set_system_texts(const SystemTexts& texts) { system_texts_ = texts; }

  // The layout the scenes are arranged in: applied to the scene now and to every scene loaded
  // after it. A scene without that layout takes the nearest it has: a phone's upright or
  // sideways layout falls back to portrait or landscape, portrait to landscape. `aspect` is
  // the screen's long side over its short one, which a phone's canvas grows to.
  void set_layout(Layout l, float aspect = 0);
  Layout layout() const { return layout_; }
  // Pieces make less of their own motion (the players asked for less: the page's
  // prefers-reduced-motion, or the command line).
  void set_reduced_motion(bool on) { reduced_motion_ = on; }
  bool reduced_motion() const { return reduced_motion_; }

  // The game time of the next frame that something waits for with no input: a routine's
  // wake, a script's wake_in(), a long press coming due, a scene to load, input or an event
  // to deliver; time() when that is the next frame; infinity when only input can change
  // anything. Between such times a window may sleep: the frames would show nothing new.
  double next_due();
  void wake_at(double game_time) { wake_at_ = std::min(wake_at_, game_time); }

  double time() const { return time_; }
  float frame_time() const { return frame_time_; }
  std::uint64_t frame_number() const { return frame_number_; }

  // Called after every scene load (the window backend drops its per-scene caches).
  std::function<void(Scene&)> on_scene_loaded;
  // Called at the end of every frame, after the scripts' updates and before a requested load:
  // what plays beside the scenes for the whole run (a room of phones) takes its turn there.
  std::function<void()> after_frame;
  // The size, in logical units, that the window draws an object's label at once shrunk to fit
  // its box (set by the window backend; unset without one).
  std::function<float(const SceneObject&)> drawn_text_size;

 private:
  struct PointerEvent {
    float x, y;
    bool down;
  };
  void run_starts();
  void deliver_pointer(const PointerEvent& e);
  void tap_object(ObjectRef r);
  void check_long_press();
  void run_bindings(SceneObject& o, const std::vector<OpBinding>& bindings);
  bool is_control(std::uint32_t index) const;
  bool reachable(std::uint32_t index) const;
  void move_focus(Key k);
  ObjectRef shortcut(std::string_view name) const;
  bool build(int number, std::unique_ptr<Scene>& out);
  // Notes a change of the panels that swallow taps, as the frame leaves them.
  void note_layer();
  void apply_layout(Scene& s) const;

  Services services_;
  const ScriptRegistry& registry_;
  std::unique_ptr<Scene> scene_;
  std::uint64_t next_serial_ = 1;
  std::optional<int> pending_load_;
  bool quit_requested_ = false;
  std::string error_;
  std::vector<PointerEvent> pointer_events_;
  std::vector<PointerEvent> pointer_events_now_;
  std::vector<ObjectRef> presses_;  // controls pressed from the keyboard
  std::vector<ObjectRef> presses_now_;
  ObjectRef pressed_;  // pressed by the pointer, not yet released
  double pressed_at_ = 0;
  bool long_pressed_ = false;  // the press has run the long-press action: its release is no tap
  float pointer_x_ = 0, pointer_y_ = 0;
  bool pointer_inside_ = false;
  ObjectRef focus_;
  ObjectRef key_focus_;
  bool keyboard_in_use_ = false;
  double layer_changed_at_ = -1e9;
  std::uint64_t layer_signature_ = 0;
  // The last frame in which a tap or a key press acted; none yet at first.
  std::uint64_t tapped_in_frame_ = std::numeric_limits<std::uint64_t>::max() - 1;
  bool tapped_lately() const {
    return tapped_in_frame_ != std::numeric_limits<std::uint64_t>::max() - 1 &&
           frame_number_ <= tapped_in_frame_ + 1;
  }
  SpriteTable sprites_;
  HandoverQueue handover_;
  std::unordered_map<std::type_index, std::any> shared_;
  std::map<std::string, std::string> file_cache_;  // scene files read once per run
  bool sound_paused_ = false;
  Layout layout_ = Layout::Landscape;
  float aspect_ = 0;
  bool reduced_motion_ = false;
  SystemTexts system_texts_;
  double time_ = 0;
  double wake_at_ = std::numeric_limits<double>::infinity();  // asked for in this frame
  bool due_now_ = false;  // the last frame left work for the next one
  float frame_time_ = 0;
  std::uint64_t frame_number_ = 0;
  friend class SceneBuilder;
};

}  // namespace dicedare
