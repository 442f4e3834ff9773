#pragma once
// How each kind of scene object is drawn: the pieces of the board, cards and banners, buttons,
// input fields and the ad on show. Used by the scene renderer; each takes the object's box in
// logical units. Their faces are pictures, baked once and copied while they stay the same.

#include <string_view>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/colour.h"

namespace dicedare {

// The party palette.
namespace palette {
inline constexpr Color ink{34, 30, 48, 255};
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color shadow{8, 4, 20, 255};
inline constexpr Color accent{255, 184, 48, 255};
inline constexpr Color placeholder{142, 140, 160, 255};
}  // namespace palette

// A board square of a card kind: its own colour and mark, so a player tells the kinds apart
// at a glance. Squares of a kind the renderer does not know keep their fill from the scene.
struct SquareLook {
  Color fill;
  std::string_view glyph;  // drawn in the middle; empty for the flags drawn as shapes
  enum Flag { None, Start, Finish } flag = None;
};
const SquareLook* square_look(std::string_view kind);

// Corner radius of an object's shape in its box: none for "rect", half the shorter side for
// "circle", the look's radius for "round".
float corner_radius(const SceneObject& o, const Box& b);

// The button states: pressed for a few frames after a tap, greyed out while refusing taps.
struct ButtonState {
  bool pressed = false;
  bool refused = false;
};

void draw_square(Canvas& c, const SceneObject& o, const Box& b);
void draw_token(Canvas& c, const SceneObject& o, const Box& b);
void draw_dice_base(Canvas& c, const SceneObject& o, const Box& b, double time);
// The dice's glow pulses in a few steps; the step at a time into its glow. It pulses once when
// the dice is offered to a tap, then stays lit at its brightest (as it does while a panel takes
// the taps): a screen left alone comes to rest.
int dice_glow_step(double time);
inline constexpr double dice_glow_seconds = 3.14159265358979 / 6 + 2 * 3.14159265358979 / 3;
// Whether a focused field shows its caret at a time (it blinks).
bool caret_shown(double time);
void draw_card(Canvas& c, const SceneObject& o, const Box& b);
void draw_banner(Canvas& c, const SceneObject& o, const Box& b);
void draw_panel(Canvas& c, const SceneObject& o, const Box& b);
// Any other shape: its fill and outline.
void draw_shape(Canvas& c, const SceneObject& o, const Box& b);
void draw_button_face(Canvas& c, const SceneObject& o, const Box& b, ButtonState s);
void draw_input_field(Canvas& c, const SceneObject& o, const Box& b, bool focused, double time);

// The full-screen ad: where its parts are, for drawing and for taps.
struct AdLayout {
  Box panel, close;
};
AdLayout ad_layout(float scene_w, float scene_h);
void draw_ad_overlay(Canvas& c, const AdOverlay& ad, float scene_w, float scene_h);

}  // namespace dicedare
