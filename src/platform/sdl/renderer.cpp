#include "platform/sdl/renderer.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/looks.h"

namespace dicedare {

FrameView frame_view(const Runtime& runtime, const AdService* ads) {
  FrameView f;
  f.scene = runtime.scene();
  f.sprites = &runtime.sprites();
  f.focused = runtime.focused();
  f.time = runtime.time();
  if (ads) f.ad = ads->overlay();
  return f;
}

namespace {

Box box_of(const SceneObject& o) {
  return {o.position.x - o.width / 2, o.position.y - o.height / 2, o.width, o.height};
}

Align align_of(const std::string& a) {
  if (a == "left") return Align::Left;
  if (a == "right") return Align::Right;
  return Align::Center;
}

bool light(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 150; }

// Room kept between a shape's edge and its text.
Box text_box(const SceneObject& o, const Box& b) {
  if (o.look.role == "card") return b.inset(std::max(24.0f, b.w * 0.07f), 18);
  if (o.look.shape.empty()) return b;
  const float corner = std::min(o.look.radius, b.h / 2);
  return b.inset(std::max(8.0f, corner * 0.6f), 4);
}

void draw_label(Canvas& c, const SceneObject& o, const Box& b, ButtonState state) {
  const Label& l = *o.label;
  if (l.text.empty()) return;
  TextStyle style;
  style.size = l.font_size;
  style.bold = l.bold;
  style.align = align_of(l.align);
  style.wrap = l.wrap;
  Color colour = l.color;
  if (state.refused) colour = grey_out(colour);
  const Box box = text_box(o, b);
  // Light text on a coloured face gets a soft drop shadow to stand out.
  const bool on_face = !o.look.shape.empty() || o.look.role == "banner";
  if (on_face && light(colour) && o.look.role != "card")
    c.text(box.moved(0, std::max(1.0f, l.font_size * 0.06f)), l.text, style,
           with_alpha(palette::shadow, static_cast<std::uint8_t>(colour.a * 0.35f)));
  c.text(box, l.text, style, colour);
}

}  // namespace

void SceneRenderer::draw(const FrameView& frame) {
  const Scene* scene = frame.scene;
  const float w = scene ? scene->width() : 1280, h = scene ? scene->height() : 720;
  canvas_.begin(w, h);
  canvas_.backdrop(scene ? scene->background() : Color{24, 20, 38, 255});
  if (scene) {
    const auto& objects = scene->objects();
    // Tree order puts every parent before its children, so one pass settles visibility.
    visible_.assign(objects.size(), 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const SceneObject& o = objects[i];
      const bool parent_visible = o.parent == UINT32_MAX || (o.parent < i && visible_[o.parent]);
      visible_[i] = o.own_shown && parent_visible;
      if (visible_[i])
        draw_object(frame, o, frame.focused == scene->ref(static_cast<std::uint32_t>(i)));
    }
  }
  if (frame.ad.showing) draw_ad_overlay(canvas_, frame.ad, w, h);
  canvas_.end();
}

void SceneRenderer::draw_object(const FrameView& frame, const SceneObject& o, bool focused) {
  ButtonState state;
  if (o.button) {
    state.pressed = o.button->pressed_frames > 0 && o.button->interactable;
    state.refused = !o.button->interactable;
  }
  Box b = box_of(o);
  if (state.pressed) b = b.moved(0, std::max(2.0f, b.h * 0.04f));
  const std::string& role = o.look.role;

  if (role == "square") {
    draw_square(canvas_, o, b);
  } else if (role == "token") {
    draw_token(canvas_, o, b);
  } else if (role == "dice") {
    draw_dice_base(canvas_, o, b, frame.time);
  } else if (o.input) {
    draw_input_field(canvas_, o, b, focused, frame.time);
  } else if (!o.look.shape.empty()) {
    if (role == "card") {
      draw_card(canvas_, o, b);
    } else if (role == "banner") {
      draw_banner(canvas_, o, b);
    } else if (o.button || role == "button") {
      draw_button_face(canvas_, o, b, state);
    } else if (role == "panel") {
      draw_panel(canvas_, o, b);
    } else {
      const float radius = corner_radius(o, b);
      canvas_.fill(b, radius, o.look.fill);
      if (o.look.stroke.a > 0) canvas_.outline(b, radius, 2, o.look.stroke);
    }
  }

  if (o.image != no_sprite && frame.sprites) {
    Color tint{255, 255, 255, 255};
    if (state.pressed) tint = {205, 205, 215, 255};
    if (state.refused) tint = {170, 170, 180, 140};
    canvas_.image(b, frame.sprites->path(o.image), tint);
  }
  if (o.raw_image && o.raw_image->texture && frame.raw_textures)
    canvas_.texture(b, reinterpret_cast<SDL_Texture*>(o.raw_image->texture));
  if (o.label && !o.input && role != "square") draw_label(canvas_, o, b, state);
}

}  // namespace dicedare
