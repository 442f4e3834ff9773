#pragma once
// How the renderer's own kinds of scene object are drawn: cards and banners, panels, buttons,
// input fields, plain shapes and the ad on show (the game's own pieces are drawn by the
// painters it registers, painters.h). Each takes the object's box in logical units. Their faces
// are pictures, baked once and copied while they stay the same.

#include <string>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/colour.h"
#include "platform/system_texts.h"

namespace dicedare {

// The party palette.
namespace palette {
inline constexpr Color ink{34, 30, 48, 255};
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color shadow{8, 4, 20, 255};
inline constexpr Color accent{255, 184, 48, 255};
inline constexpr Color placeholder{142, 140, 160, 255};
}  // namespace palette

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

// A card enters from the moment it is shown and opens for this long.
inline constexpr double card_enter_seconds = 0.28;
// How far an entering card has opened at `age` seconds, 0 to 1, with a small overshoot.
float card_enter_progress(double age);
// A small note in the bottom left corner that progress is not being saved.
void draw_unsaved_notice(Canvas& c, std::string_view text, float scene_w, float scene_h);

// The full-screen ad: where its parts are, for drawing and for taps.
struct AdLayout {
  Box panel, close;
};
AdLayout ad_layout(float scene_w, float scene_h);
// What the ad says to the player: never the unit id, which is the game's own business.
struct AdCaptions {
  std::string title, line, countdown, note;  // note: empty when there is none
};
AdCaptions ad_captions(const AdOverlay& ad, const SystemTexts& texts);
void draw_ad_overlay(Canvas& c, const AdOverlay& ad, const SystemTexts& texts, float scene_w,
                     float scene_h);

}  // namespace dicedare
