#pragma once
// How each kind of scene object is drawn: the pieces of the board, cards and banners, buttons,
// input fields and the ad on show. Used by the scene renderer; each takes the object's box in
// logical units. Their faces are pictures, baked once and copied while they stay the same.

#include <string>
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

// The button states: pressed while held and for a moment after it acted, lit under the mouse,
// greyed out while refusing taps (or dimmed: taps would be refused by what it calls).
struct ButtonState {
  bool pressed = false;
  bool refused = false;
  bool hovered = false;
};

// The box an object's label is laid out in: the object's box `b` less the room kept between
// its shape's edge and the text.
Box text_box(const SceneObject& o, const Box& b);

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
// Whether a field shows that its length limit has just refused typing.
bool limit_cue_shown(const InputField& f, double time);
void draw_card(Canvas& c, const SceneObject& o, const Box& b);
void draw_banner(Canvas& c, const SceneObject& o, const Box& b);
void draw_panel(Canvas& c, const SceneObject& o, const Box& b);
// Any other shape: its fill and outline.
void draw_shape(Canvas& c, const SceneObject& o, const Box& b);
void draw_button_face(Canvas& c, const SceneObject& o, const Box& b, ButtonState s);
// The hover and press look of a button with no face of its own (a tap area over a picture).
void draw_button_highlight(Canvas& c, const Box& b, float radius, ButtonState s);
void draw_input_field(Canvas& c, const SceneObject& o, const Box& b, bool focused, double time);

// Motion. Each is drawn from the moment the game marks and lasts this long.
inline constexpr double dice_tumble_seconds = 21 * 0.05;  // as long as the roll's faces run
inline constexpr double card_enter_seconds = 0.28;
inline constexpr double celebration_seconds = 3.2;
// How far the tumble has come at `age` seconds, eased out: 0 at the start, 1 at rest.
float tumble_progress(double age);
// How far an entering card has opened at `age` seconds, 0 to 1, with a small overshoot.
float card_enter_progress(double age);
// The active player's token: a ring in its colour and a marker bobbing over it, by a whole
// number of units that changes a few times a second. It bobs three times when the turn comes
// to the token, then keeps still over it.
int turn_marker_bob(double time);
inline constexpr double turn_marker_seconds = 3.14159265358979;
// The active player's token: a ring in its colour and a marker bobbing over it.
void draw_turn_marker(Canvas& c, const SceneObject& o, const Box& b, double time);
// Confetti raining from `from` over the scene, `age` seconds into a celebration.
void draw_confetti(Canvas& c, const Box& from, double age, float scene_w, float scene_h);
// A small note in the bottom left corner that progress is not being saved.
void draw_unsaved_notice(Canvas& c, float scene_w, float scene_h);

// The full-screen ad: where its parts are, for drawing and for taps.
struct AdLayout {
  Box panel, close;
};
AdLayout ad_layout(float scene_w, float scene_h);
// What the ad says to the player: never the unit id, which is the game's own business.
struct AdCaptions {
  std::string title, line, countdown, note;  // note: empty when there is none
};
AdCaptions ad_captions(const AdOverlay& ad);
void draw_ad_overlay(Canvas& c, const AdOverlay& ad, float scene_w, float scene_h);

}  // namespace dicedare
