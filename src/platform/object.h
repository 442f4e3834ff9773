#pragma once
// Scene objects and their components. A scene is a fixed tree of objects; positions are in
// logical screen units (origin top-left, y down), absolute rather than parent-relative.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dicedare {

class Script;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// A handle to an object of one loaded scene: the object's index plus the serial number of the
// scene load. A handle into a scene that has been unloaded is detectably dead.
struct ObjectRef {
  std::uint32_t index = UINT32_MAX;
  std::uint64_t scene_serial = 0;
  bool empty() const { return index == UINT32_MAX; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// An image from the resource folder, interned by the runtime; -1 is no image.
using SpriteId = std::int32_t;
inline constexpr SpriteId no_sprite = -1;

// Where a piece of the game is in a motion of its own. The platform gives these numbers no
// meaning: the game sets them and the painter it registered for the piece's role reads them
// (a hop's height, the moment a roll began). The renderer only notes when they change.
struct Pose {
  float level = 0;    // how far the piece is from rest now; 0 at rest
  double since = -1;  // game time its motion began; negative: none
  // How much of its motion the piece makes: 1 in full, less where the players asked for less
  // motion (the dice then turns less and for a shorter while; what it shows is the same).
  float amplitude = 1;
};
// The amplitude of pieces where the players asked for less motion.
inline constexpr float reduced_motion_amplitude = 0.25f;

// How the renderer draws an object; the game logic never reads it.
struct Look {
  std::string shape;  // "rect", "round", "circle", or empty (nothing drawn but the components)
  // Free hint for the renderer: "panel", "card", "banner", "button", ..., or a role the game
  // registered a painter for (its board's pieces).
  std::string role;
  std::string kind;  // a variant within the role, for its painter (which card a square gives)
  Color fill;
  Color stroke;
  float radius = 0;
  bool blocks_taps = false;  // a panel that swallows taps meant for what lies beneath
  // Motion and emphasis that the game asks for; they change nothing but the picture.
  bool active = false;          // the piece or panel of the player whose turn it is
  Pose pose;                    // for the painter of the object's role
  double celebrate_since = -1;  // game time when a win was celebrated here; negative: none
};

struct Label {
  std::string text;
  float font_size = 28;
  Color color{255, 255, 255, 255};
  std::string align = "center";  // "left", "center", "right"
  bool wrap = true;
  bool bold = false;
  std::uint32_t revision = 0;  // bumped whenever the text changes, so renderers can cache

  // Sets the text; nothing changes (not even the revision) when it is the same.
  void set(std::string_view t) {
    if (text == t) return;
    text.assign(t);
    ++revision;
  }
};

// A call of a script operation by name, resolved when the scene loads.
struct OpBinding {
  Script* script = nullptr;
  std::function<void(Script&)> call;
  std::string description;  // "class.operation", for messages and dumps
};

struct Button {
  bool interactable = true;  // accepts taps
  // Looks disabled: its operation would refuse now. It still takes taps, so that a script can
  // tell the player why (its operations and listeners run as for any tap).
  bool dimmed = false;
  std::vector<OpBinding> on_click;  // from the scene file
  std::vector<OpBinding> on_hold;   // from the scene file: a long press calls these instead
  std::vector<std::function<void()>> listeners;  // added at run time (click sound)
  double pressed_until = 0;                      // run time until which it keeps its pressed look
};

struct InputField {
  std::string text;
  std::string placeholder;
  std::size_t max_chars = 64;  // length limit in characters (code points)
  std::size_t caret = 0;       // byte offset, always on a character boundary
  std::string composition;     // IME text being composed, shown but not yet committed
  double refused_at = -1e9;    // game time typing last hit the length limit (for the cue)
  // What typing past the limit keeps: nothing of a text that does not fit whole (a name), or
  // the part that fits, ending between words where one ends close enough (a dare).
  bool keep_whole = false;
};

struct AudioSourceComp {
  std::string clip;  // resource path
  float volume = 1;
  bool loop = false;
};

struct VideoPlayerComp {
  std::string clip;  // resource path
};

struct RawImage {
  std::uintptr_t texture = 0;  // backend texture bound by a video player; 0 is none
  std::uint32_t revision = 0;  // bumped whenever the picture in the texture may have changed
  std::string video_object;    // name of the object whose video player feeds it (set by scripts)
};

// Where an object sits in one layout of its scene, and how large it is drawn there.
struct Placement {
  Vec3 position;
  float width = 0, height = 0;
  float font_size = 0;  // of its label
  float radius = 0;     // of its look's corners
  float scale = 1;      // how much this layout scales the object's surroundings
  // On a canvas that grows along its long side: the share of the growth that moves the object
  // along that side, and the share that lengthens it.
  float anchor = 0, grow = 0;
};

struct SceneObject {
  std::string name;
  bool own_shown = true;
  std::uint32_t parent = UINT32_MAX;
  std::vector<std::uint32_t> children;
  Vec3 position;
  float width = 0, height = 0;
  Look look;
  SpriteId image = no_sprite;
  bool touchable = false;  // a sprite that receives touches (its scripts' on_touch)
  std::unique_ptr<Label> label;
  std::unique_ptr<Button> button;
  std::unique_ptr<InputField> input;
  std::unique_ptr<AudioSourceComp> audio;
  std::unique_ptr<VideoPlayerComp> video;
  std::unique_ptr<RawImage> raw_image;
  std::vector<Script*> scripts;  // owned by the scene
  // A key that presses this control while it lies in the top layer: "escape" (the close
  // button of a panel) or "space" (the dice, when no control has the keyboard focus).
  std::string shortcut;
  // Its label's text is said to the players who listen rather than look (a screen reader, on
  // the page) when it changes while the label is visible; the label of the object named
  // `announced_with` is said before it (whose points these are).
  bool announced = false;
  std::string announced_with;
  // What a screen reader calls a control that shows a sign rather than words: one of the
  // words the game gives a text in each language (SystemTexts::spoken).
  std::string spoken;

  bool tappable() const { return button || input || touchable || look.blocks_taps; }
};

}  // namespace dicedare
