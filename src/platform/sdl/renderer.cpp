#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/looks.h"
#include "platform/sdl/painters.h"
#include "platform/store.h"

namespace dicedare {

FrameView frame_view(const Runtime& runtime, const AdService* ads) {
  FrameView f;
  f.scene = runtime.scene();
  f.sprites = &runtime.sprites();
  f.focused = runtime.focused();
  f.hovered = runtime.hovered();
  f.held = runtime.held();
  f.key_focus = runtime.key_focus();
  f.time = runtime.time();
  if (ads) f.ad = ads->overlay();
  if (const Store* store = runtime.services().store) f.unsaved = !store->saving();
  return f;
}

namespace {

Box box_of(const SceneObject& o) {
  return {o.position.x - o.width / 2, o.position.y - o.height / 2, o.width, o.height};
}

// Which face an object is drawn with: its role's painter when the game registered one, else
// from its role and its parts.
enum class Face { None, Painted, Input, Card, Banner, Button, Panel, Shape };

Face face_of(const SceneObject& o, const Painter* painter) {
  const std::string& role = o.look.role;
  if (painter) return Face::Painted;
  if (o.input) return Face::Input;
  if (o.look.shape.empty()) return Face::None;
  if (role == "card") return Face::Card;
  if (role == "banner") return Face::Banner;
  if (o.button || role == "button") return Face::Button;
  if (role == "panel") return Face::Panel;
  return Face::Shape;
}

Align align_of(const std::string& a) {
  if (a == "left") return Align::Left;
  if (a == "right") return Align::Right;
  return Align::Center;
}

}  // namespace

Box text_box(const SceneObject& o, const Box& b) {
  if (o.look.role == "card") return b.inset(std::max(24.0f, b.w * 0.07f), 18);
  if (o.look.shape.empty()) return b;
  const float corner = std::min(o.look.radius, b.h / 2);
  return b.inset(std::max(8.0f, corner * 0.6f), 4);
}

namespace {

// How a button looks this frame: pressed while held or just after it acted, lit under the
// mouse, greyed while it refuses taps or would refuse what they ask.
ButtonState button_state(const FrameView& frame, const SceneObject& o, ObjectRef self) {
  ButtonState s;
  if (!o.button) return s;
  s.refused = !o.button->interactable || o.button->dimmed;
  if (o.button->interactable) {
    s.pressed = frame.held == self || o.button->pressed_until > frame.time;
    s.hovered = frame.hovered == self;
  }
  return s;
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
  // Light text on a coloured face gets a soft drop shadow to stand out.
  const bool on_face = !o.look.shape.empty() && o.look.role != "card";
  if (on_face && luma(colour) > 150)
    style.shadow = with_alpha(palette::shadow, static_cast<std::uint8_t>(colour.a * 0.35f));
  c.text(text_box(o, b), l.text, style, colour);
}

}  // namespace

// FNV-1a over the fields that decide how an object looks.
class LookHash {
 public:
  template <class T>
  LookHash& add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof v; ++i) mix(p[i]);
    return *this;
  }
  LookHash& add(const std::string& s) {
    for (unsigned char c : s) mix(c);
    return add(s.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  void mix(unsigned char c) { h_ = (h_ ^ c) * 0x100000001b3ULL; }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

namespace {
// Where an object is in its motion, in steps fine enough for smooth drawing; 0 when at rest.
// It keeps a moving object out of the still layer. A painted object's own motion is its
// painter's, added by the caller.
std::uint64_t motion_step(const FrameView& frame, const SceneObject& o, double shown_at,
                          const CelebrationPainter* celebration) {
  std::uint64_t step = 0;
  const auto steps = [](double x) { return static_cast<std::uint64_t>(x * 240) + 1; };
  if (o.look.role == "card" && frame.time - shown_at < card_enter_seconds)
    step ^= steps(frame.time - shown_at) << 12;
  if (o.look.celebrate_since >= 0 && celebration &&
      frame.time - o.look.celebrate_since < celebration->seconds())
    step ^= steps(frame.time - o.look.celebrate_since) << 36;
  return step;
}
}  // namespace

std::uint64_t SceneRenderer::signature(const FrameView& frame, const SceneObject& o, bool focused,
                                       double shown_at, ObjectRef self) const {
  LookHash h;
  const auto i = static_cast<std::size_t>(&o - frame.scene->objects().data());
  std::uint64_t motion = motion_step(frame, o, shown_at, painters_.celebration());
  if (const Painter* painter = painter_at(i)) motion ^= painter->motion(o, clock(frame, i));
  h.add(o.look.active).add(o.look.pose.level).add(o.look.pose.since).add(motion);
  h.add(o.position.x).add(o.position.y).add(o.width).add(o.height);
  h.add(o.look.shape).add(o.look.role).add(o.look.kind).add(o.look.fill).add(o.look.stroke);
  h.add(o.look.radius).add(o.image).add(o.touchable);
  if (const Label* l = o.label.get()) {
    h.add(l->text).add(l->font_size).add(l->color).add(l->align).add(l->wrap).add(l->bold);
  }
  if (o.button) {
    const ButtonState b = button_state(frame, o, self);
    h.add(b.pressed).add(b.refused).add(b.hovered);
  }
  if (const InputField* f = o.input.get()) {
    h.add(f->text).add(f->placeholder).add(f->caret).add(f->composition).add(focused);
    if (focused) h.add(caret_shown(frame.time));
    h.add(limit_cue_shown(*f, frame.time));
  }
  if (const RawImage* r = o.raw_image.get(); r && frame.raw_textures)
    h.add(r->texture).add(r->revision);
  return h.value();
}

void SceneRenderer::track_changes(const FrameView& frame) {
  const Scene& scene = *frame.scene;
  const auto& objects = scene.objects();
  const Viewport& v = canvas_.viewport();
  const bool fresh = scene.serial() != scene_serial_ || looks_.size() != objects.size() ||
                     v.w != tracked_viewport_.w || v.h != tracked_viewport_.h;
  if (fresh) {
    looks_.assign(objects.size(), 0);
    changed_at_.assign(objects.size(), frame_);
    changed_time_.assign(objects.size(), frame.time);
    offered_.assign(objects.size(), Since{});
    active_.assign(objects.size(), Since{});
    painter_.assign(objects.size(), nullptr);
    // What a scene shows from its first frame does not enter: it is there.
    shown_at_.assign(objects.size(), -1e9);
    extent_.assign(objects.size(), SDL_Rect{});
    drawn_box_.assign(objects.size(), Box{});
    estimate_.assign(objects.size(), SDL_Rect{});
    changed_.clear();
    changed_.reserve(objects.size());
    whole_frame_ = true;
    scene_serial_ = scene.serial();
    tracked_viewport_ = v;
    forget_layer();
  }
  // Tree order puts every parent before its children, so one pass settles visibility.
  visible_.assign(objects.size(), 0);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SceneObject& o = objects[i];
    const bool parent_visible = o.parent == UINT32_MAX || (o.parent < i && visible_[o.parent]);
    visible_[i] = o.own_shown && parent_visible;
    if (visible_[i] && looks_[i] == 0 && !fresh) shown_at_[i] = frame.time;
    // An object's painter is found anew when the scene is new here and when its look changes
    // (its role is part of its look). A painted object's clocks start over whenever it is
    // offered to a tap anew (shown, made tappable, given another picture, uncovered by a panel
    // that took the taps), and whenever it becomes active.
    if (fresh) painter_[i] = painters_.find(o.look.role);
    const Painter* painter = painter_[i];
    if (painter && painter->offer_seconds() > 0) {
      const bool offered =
          visible_[i] && o.touchable && scene.hit_test(o.position.x, o.position.y).index == i;
      offered_[i].follow(offered, o.image, frame.time);
    }
    if (painter && painter->active_seconds() > 0)
      active_[i].follow(visible_[i] && o.look.active, 0, frame.time);
    const ObjectRef self = scene.ref(static_cast<std::uint32_t>(i));
    std::uint64_t look =
        visible_[i] ? signature(frame, o, frame.focused == self, shown_at_[i], self) : 0;
    if (look != looks_[i] && !fresh) {
      if (const Painter* now = painters_.find(o.look.role); now != painter) {
        painter_[i] = now;
        look = visible_[i] ? signature(frame, o, frame.focused == self, shown_at_[i], self) : 0;
      }
    }
    if (look != looks_[i]) {
      looks_[i] = look;
      changed_at_[i] = frame_;
      changed_time_[i] = frame.time;
      looks_changed_ = true;
      if (changes_only_) {
        // Where it was and where it may be now both need drawing.
        damage_.add(extent_[i]);
        extent_[i] = visible_[i] ? reach_of(frame, o, i) : SDL_Rect{};
        estimate_[i] = extent_[i];
        damage_.add(extent_[i]);
        changed_.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  tracked_ = true;
}

SDL_Rect SceneRenderer::reach_of(const FrameView& frame, const SceneObject& o,
                                 std::size_t i) const {
  const Viewport& v = canvas_.viewport();
  const CelebrationPainter* celebration = painters_.celebration();
  if (celebration && o.look.celebrate_since >= 0 &&
      frame.time - o.look.celebrate_since < celebration->seconds())
    return {0, 0, v.w, v.h};  // the confetti fly over the scene
  const Box b = box_of(o);
  const SDL_Rect& was = extent_[i];
  std::uint64_t motion = motion_step(frame, o, shown_at_[i], celebration);
  if (const Painter* painter = painter_at(i)) motion ^= painter->motion(o, clock(frame, i));
  if (motion == 0 && o.look.pose.level == 0 && was.w > 0 && was.h > 0) {
    // At rest: where it drew, moved and grown with its box; a new text that reaches further
    // is found once drawn.
    const Box& old = drawn_box_[i];
    const int dx = static_cast<int>(std::lround((b.x - old.x) * v.scale)),
              dy = static_cast<int>(std::lround((b.y - old.y) * v.scale));
    const int dw = std::max(0, static_cast<int>(std::ceil((b.w - old.w) * v.scale))),
              dh = std::max(0, static_cast<int>(std::ceil((b.h - old.h) * v.scale)));
    return {was.x + dx - 2, was.y + dy - 2, was.w + dw + 4, was.h + dh + 4};
  }
  // In motion or new: shadows, glows, a lifted token and its marker, a tumbling dice, an
  // entering card's rise.
  const float m = 40 + 0.1f * std::min(b.w, b.h);
  const Box r = b.inset(-m, -m);
  const int x0 = static_cast<int>(std::floor(r.x * v.scale)),
            y0 = static_cast<int>(std::floor(r.y * v.scale));
  return {x0, y0, static_cast<int>(std::ceil((r.x + r.w) * v.scale)) - x0,
          static_cast<int>(std::ceil((r.y + r.h) * v.scale)) - y0};
}

void SceneRenderer::Areas::add(SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  const auto area = [](const SDL_Rect& a) { return std::int64_t(a.w) * a.h; };
  // Merged with each area that it and the merge fill well; areas may overlap (each is drawn
  // afresh from the backdrop up, so drawing the overlap twice gives the same picture).
  for (std::size_t i = 0; i < count;) {
    SDL_Rect u;
    SDL_UnionRect(&rects[i], &r, &u);
    if (4 * area(u) <= 5 * (area(rects[i]) + area(r))) {
      r = u;
      rects[i] = rects[--count];
      i = 0;
    } else {
      ++i;
    }
  }
  if (count < max_areas) {
    rects[count++] = r;
    return;
  }
  std::size_t best = 0;
  std::int64_t least = INT64_MAX;
  for (std::size_t i = 0; i < count; ++i) {
    SDL_Rect u;
    SDL_UnionRect(&rects[i], &r, &u);
    if (area(u) - area(rects[i]) < least) {
      least = area(u) - area(rects[i]);
      best = i;
    }
  }
  SDL_UnionRect(&rects[best], &r, &r);
  rects[best] = rects[--count];
  add(r);  // the grown area may overlap others now
}

bool SceneRenderer::Areas::holds(const SDL_Rect& r) const {
  if (r.w <= 0 || r.h <= 0) return true;
  for (const SDL_Rect& a : *this)
    if (r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h) return true;
  return false;
}

void SceneRenderer::Since::follow(bool now_on, SpriteId now_face, double time) {
  if (now_on == on && now_face == face) return;
  on = now_on;
  face = now_face;
  since = time;
}

const Painter* SceneRenderer::painter_at(std::size_t i) const {
  return i < painter_.size() ? painter_[i] : nullptr;
}

PaintClock SceneRenderer::clock(const FrameView& frame, std::size_t i) const {
  PaintClock c;
  c.time = frame.time;
  const Painter* painter = painter_at(i);
  if (!painter) return c;
  // A clock that is not running rests at its end.
  const auto since = [&](const std::vector<Since>& clocks, double seconds) {
    if (i >= clocks.size() || !clocks[i].on) return seconds;
    return std::clamp(frame.time - clocks[i].since, 0.0, seconds);
  };
  c.offered = since(offered_, painter->offer_seconds());
  c.active = since(active_, painter->active_seconds());
  return c;
}

bool SceneRenderer::load_image_ahead(const FrameView& frame) {
  if (!frame.sprites) return false;
  if (frame.sprites != sprites_ahead_ || frame.sprites->size() < next_sprite_ahead_) {
    sprites_ahead_ = frame.sprites;
    next_sprite_ahead_ = 0;
  }
  ImageCache& images = canvas_.images();
  while (next_sprite_ahead_ < frame.sprites->size()) {
    const std::string& path = frame.sprites->path(static_cast<SpriteId>(next_sprite_ahead_++));
    if (images.holds(path)) continue;
    images.get(path);
    return true;
  }
  return false;
}

bool SceneRenderer::rehearse_ahead(const FrameView& frame) {
  // Into a texture in the layer's format, the output's: drawing there takes the same ways as
  // drawing on the output does.
  if (!frame.scene || !frame.sprites || !drawn_ || frame.scene->serial() != scene_serial_ ||
      !layer_ || !layer_targetable_)
    return false;
  if (rehearsed_scene_ != scene_serial_) {
    rehearsed_scene_ = scene_serial_;
    next_rehearsal_ = 0;
  }
  const auto& objects = frame.scene->objects();
  const float scale = canvas_.viewport().scale;
  Uint32 format = 0;
  if (SDL_QueryTexture(layer_.get(), &format, nullptr, nullptr, nullptr) != 0) return false;
  while (next_rehearsal_ < objects.size()) {
    const std::size_t i = next_rehearsal_++;
    const SceneObject& o = objects[i];
    const Painter* painter = painter_at(i);
    if (!painter || !painter->rehearses(o)) continue;
    // Room for the look turned and grown about the middle of its box.
    const int w = static_cast<int>(std::ceil(2 * o.width * scale)),
              h = static_cast<int>(std::ceil(2 * o.height * scale));
    if (w <= 0 || h <= 0) continue;
    TexturePtr target(
        SDL_CreateTexture(canvas_.renderer(), format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target) return false;
    canvas_.begin_layer(target.get());
    const std::string none;
    const std::string& image = o.image != no_sprite ? frame.sprites->path(o.image) : none;
    painter->rehearse(canvas_, o, {o.width / 2, o.height / 2, o.width, o.height}, image,
                      clock(frame, i));
    canvas_.end_layer();
    canvas_.take_covered();
    return true;
  }
  return false;
}

bool SceneRenderer::changed(const FrameView& frame) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(canvas_.renderer(), &w, &h);
  const AdOverlay& a = frame.ad;
  const AdOverlay& b = drawn_ad_;
  const bool ad_changed =
      a.showing != b.showing ||
      (a.showing && (a.rewarded != b.rewarded || a.unit_id != b.unit_id ||
                     a.seconds_left != b.seconds_left || a.can_close != b.can_close));
  bool fresh = !drawn_ || w != drawn_w_ || h != drawn_h_ || ad_changed ||
               frame.unsaved != drawn_unsaved_ || frame.key_focus != drawn_key_focus_;
  if (fresh) whole_frame_ = true;
  if (frame.scene) {
    track_changes(frame);
    fresh = fresh || looks_changed_;
  }
  // The tracking is kept for the draw that follows a change; a later draw tracks anew.
  tracked_ = fresh && frame.scene;
  return fresh;
}

double SceneRenderer::next_change(const FrameView& frame) const {
  double soonest = std::numeric_limits<double>::infinity();
  const Scene* scene = frame.scene;
  if (!scene) return soonest;
  const auto& objects = scene->objects();
  const CelebrationPainter* celebration = painters_.celebration();
  for (std::size_t i = 0; i < objects.size() && i < visible_.size(); ++i) {
    if (!visible_[i]) continue;
    const SceneObject& o = objects[i];
    // In motion (a card entering, a celebration, a painted piece moving): the next frame.
    const bool moving = (o.look.role == "card" && frame.time - shown_at_[i] < card_enter_seconds) ||
                        (celebration && o.look.celebrate_since >= 0 &&
                         frame.time - o.look.celebrate_since < celebration->seconds());
    if (moving) return frame.time;
    if (const Painter* painter = painter_at(i)) {
      soonest = std::min(soonest, painter->next_change(o, clock(frame, i)));
      if (soonest <= frame.time) return frame.time;
    }
    if (const InputField* f = o.input.get()) {
      if (frame.focused == scene->ref(static_cast<std::uint32_t>(i))) {
        const double second = std::floor(frame.time);
        soonest = std::min(soonest, caret_shown(frame.time) ? second + 0.6 : second + 1);
      }
      if (limit_cue_shown(*f, frame.time)) soonest = std::min(soonest, f->refused_at + 0.9);
    }
    if (o.button && o.button->pressed_until > frame.time)
      soonest = std::min(soonest, o.button->pressed_until);
  }
  return soonest;
}

std::size_t SceneRenderer::still_prefix(const FrameView& frame) const {
  const Scene& scene = *frame.scene;
  const auto& objects = scene.objects();
  std::size_t n = 0;
  for (; n < objects.size(); ++n) {
    // An object that has just been hidden changed the picture too. A video keeps changing
    // behind the same texture.
    // Still for long enough: so many frames drawn, or (a window drawing only the frames that
    // change) so long a time.
    if (!settled(frame, n) || (visible_[n] && objects[n].raw_image)) break;
    if (changes_only_ && visible_[n] && stays_out_of_layer(objects[n])) break;
  }
  return n;
}

bool SceneRenderer::settled(const FrameView& frame, std::size_t i) const {
  return frame_ - changed_at_[i] >= settle_frames ||
         frame.time - changed_time_[i] >= settle_seconds;
}

bool SceneRenderer::stays_out_of_layer(const SceneObject& o) {
  // Big translucent overlays and cards come and go over the board: kept out of the layer, their
  // going leaves the layer as it is, with the board beneath them.
  return o.look.role == "overlay" || o.raw_image ||
         (o.look.role == "card" && o.width * o.height * 8 >= 1280 * 720);
}

// The last visible object that hides the whole scene under a plain opaque rectangle, as a
// full-screen overlay does: nothing before it needs drawing, the backdrop included. The size
// of the objects when none does.
std::size_t SceneRenderer::covering_object(const Scene& scene) const {
  const auto& objects = scene.objects();
  for (std::size_t i = objects.size(); i-- > 0;) {
    const SceneObject& o = objects[i];
    // The cheap tests first: this runs over every object, every frame.
    if (!visible_[i] || o.look.fill.a != 255 || o.look.shape != "rect" ||
        face_of(o, painter_at(i)) != Face::Shape)
      continue;
    const Box b = box_of(o);
    if (b.x <= 0 && b.y <= 0 && b.x + b.w >= scene.width() && b.y + b.h >= scene.height()) return i;
  }
  return objects.size();
}

void SceneRenderer::draw_layer(const FrameView& frame, Color background, std::size_t still) {
  const Viewport& v = canvas_.viewport();
  if (v.w > 0 && v.h > 0 && (!layer_ || layer_w_ != v.w || layer_h_ != v.h)) {
    layer_.reset();  // the old one goes first: two never live at once
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
#ifdef __EMSCRIPTEN__
    // The page's software frame buffer has a format of its own: a layer in that format is
    // copied to it row by row each frame instead of converted pixel by pixel.
    SDL_RendererInfo info{};
    SDL_Window* window = SDL_RenderGetWindow(canvas_.renderer());
    if (window && SDL_GetRendererInfo(canvas_.renderer(), &info) == 0 &&
        std::string_view(info.name) == "software")
      if (const SDL_Surface* own = SDL_GetWindowSurface(window)) format = own->format->format;
#endif
    layer_.reset(SDL_CreateTexture(canvas_.renderer(), format, SDL_TEXTUREACCESS_TARGET, v.w, v.h));
    layer_targetable_ = layer_ != nullptr;
    if (!layer_)  // a renderer with no target textures still gets its backdrop
      layer_.reset(
          SDL_CreateTexture(canvas_.renderer(), format, SDL_TEXTUREACCESS_STATIC, v.w, v.h));
    if (layer_) SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    layer_w_ = v.w;
    layer_h_ = v.h;
    forget_layer();
  }
  if (!layer_) {
    if (changes_only_) {  // begin() left the scene as it was
      const SDL_Rect scene{v.x, v.y, v.w, v.h};
      SDL_SetRenderDrawBlendMode(canvas_.renderer(), SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(canvas_.renderer(), 10, 8, 16, 255);
      SDL_RenderFillRect(canvas_.renderer(), &scene);
    }
    return;
  }
  if (!layer_targetable_) still = 0;
  if (!layer_painted_ || !same(layer_base_, background) || still < layer_count_) {
    if (changes_only_ && layer_targetable_ && kept_backdrop(background)) {
      canvas_.begin_layer(layer_.get());
      canvas_.copy_layer(backdrop_.get());
      canvas_.end_layer();
    } else {
      canvas_.paint_backdrop(layer_.get(), background);
    }
    layer_painted_ = true;
    layer_base_ = background;
    layer_count_ = 0;
  }
  if (frame.scene && still > layer_count_) {
    canvas_.begin_layer(layer_.get());
    draw_objects(frame, layer_count_, still, nullptr);
    canvas_.end_layer();
    layer_count_ = still;
  }
  canvas_.copy_layer(layer_.get());
}

bool SceneRenderer::kept_backdrop(Color background) {
  int w = 0, h = 0;
  if (backdrop_ && SDL_QueryTexture(backdrop_.get(), nullptr, nullptr, &w, &h) == 0 &&
      w == layer_w_ && h == layer_h_ && same(backdrop_base_, background))
    return true;
  backdrop_.reset();
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(layer_.get(), &format, nullptr, nullptr, nullptr);
  backdrop_.reset(
      SDL_CreateTexture(canvas_.renderer(), format, SDL_TEXTUREACCESS_STATIC, layer_w_, layer_h_));
  if (!backdrop_) return false;
  SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
  canvas_.paint_backdrop(backdrop_.get(), background);
  backdrop_base_ = background;
  return true;
}

void SceneRenderer::draw_objects(const FrameView& frame, std::size_t first, std::size_t end,
                                 const SDL_Rect* area, Pick pick) {
  const Scene& scene = *frame.scene;
  for (std::size_t i = first; i < end; ++i) {
    if (!visible_[i]) continue;
    if (pick != Pick::all && (in_layer_[i] != 0) != (pick == Pick::in_layer)) continue;
    const bool focused = frame.focused == scene.ref(static_cast<std::uint32_t>(i));
    if (!changes_only_) {
      // Whole frames only: where each object draws is never asked.
      draw_object(frame, i, focused);
      continue;
    }
    const SDL_Rect& e = extent_[i];
    if (area && !SDL_HasIntersection(area, &e)) continue;
    canvas_.take_covered();
    draw_object(frame, i, focused);
    extent_[i] = canvas_.take_covered();
    if (extent_[i].w <= 0 || extent_[i].h <= 0) {
      // Nothing drawn this time (a part of a card that is only starting to open): it may draw
      // later with no change of its own, so it keeps where it may reach.
      extent_[i] = {};
      extent_[i] = reach_of(frame, scene.objects()[i], i);
    }
    drawn_box_[i] = box_of(scene.objects()[i]);
  }
}

void SceneRenderer::whole_pictures(const FrameView& frame, Areas& areas, Pick pick) const {
  // A scaled picture cut by an area would be sampled from another origin there: one that
  // reaches into an area is drawn whole.
  const auto& objects = frame.scene->objects();
  const SDL_Rect scene{0, 0, layer_w_, layer_h_};
  for (int grow = 0; grow < 2; ++grow)
    for (std::size_t i = 0; i < visible_.size(); ++i) {
      if (!visible_[i] || (in_layer_[i] != 0) != (pick == Pick::in_layer) ||
          (objects[i].image == no_sprite && !objects[i].raw_image))
        continue;
      SDL_Rect in{};
      if (!SDL_IntersectRect(&extent_[i], &scene, &in) || areas.holds(in)) continue;
      for (const SDL_Rect& a : areas)
        if (SDL_HasIntersection(&a, &in)) {
          areas.add(in);
          break;
        }
    }
}

void SceneRenderer::take_layer_over() {
  // From a whole frame: the layer holds the first layer_count_ objects.
  const std::size_t n = visible_.size();
  in_layer_.assign(n, 0);
  layer_extent_.resize(n);
  for (std::size_t i = 0; i < std::min(layer_count_, n); ++i) in_layer_[i] = visible_[i];
  layer_is_prefix_ = false;
}

void SceneRenderer::update_layer(const FrameView& frame, Color background) {
  const std::size_t n = visible_.size();
  Areas repaint;
  // What changed leaves the layer.
  for (std::uint32_t i : changed_)
    if (i < n && in_layer_[i]) {
      in_layer_[i] = 0;
      repaint.add(layer_extent_[i]);
    }
  // An object drawn over the layer must have nothing of the layer above it where it draws: what
  // is, leaves the layer too. Objects that have kept still join it, unless something drawn over
  // the layer lies beneath them; so much a frame, the rest later.
  std::int64_t budget = std::int64_t(layer_w_) * layer_h_ / 6;
  over_.clear();
  layer_due_ = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < n; ++i) {
    if (!visible_[i]) continue;
    const SDL_Rect& e = extent_[i];
    const auto beneath = [&] {
      for (const SDL_Rect& o : over_)
        if (SDL_HasIntersection(&o, &e)) return true;
      return false;
    };
    if (in_layer_[i]) {
      if (!beneath()) continue;
      in_layer_[i] = 0;
      repaint.add(layer_extent_[i]);
    } else if (!stays_out_of_layer(frame.scene->objects()[i]) && !beneath()) {
      if (settled(frame, i) && budget > 0) {
        in_layer_[i] = 1;
        layer_extent_[i] = e;
        repaint.add(e);
        budget -= std::int64_t(e.w) * e.h;
        continue;
      }
      // It may join later: the loop wakes for it.
      layer_due_ =
          std::min(layer_due_, settled(frame, i) ? frame.time : changed_time_[i] + settle_seconds);
    }
    if (e.w > 0 && e.h > 0) over_.push_back(e);
  }
  if (repaint.count == 0) return;
  whole_pictures(frame, repaint, Pick::in_layer);
  canvas_.begin_layer(layer_.get());
  for (const SDL_Rect& area : repaint) {
    canvas_.limit_to(&area);
    if (kept_backdrop(background)) canvas_.copy_layer(backdrop_.get());
    draw_objects(frame, 0, n, &area, Pick::in_layer);
  }
  canvas_.limit_to(nullptr);
  canvas_.end_layer();
  // Drawing into the layer noted what the objects covered: the layer's own record follows.
  for (std::size_t i = 0; i < n; ++i)
    if (in_layer_[i]) layer_extent_[i] = extent_[i];
}

void SceneRenderer::tidy_layer(const FrameView& frame) {
  const Viewport& v = canvas_.viewport();
  if (!changes_only_ || layer_is_prefix_ || !frame.scene || !layer_ || !layer_painted_ ||
      layer_w_ != v.w || layer_h_ != v.h || in_layer_.size() != visible_.size() ||
      frame.time < layer_due_)
    return;
  update_layer(frame, frame.scene->background());
}

bool SceneRenderer::partial_frame(const FrameView& frame, Color background) {
  const Viewport& v = canvas_.viewport();
  if (!layer_ || !layer_targetable_ || !layer_painted_ || layer_w_ != v.w || layer_h_ != v.h ||
      !same(layer_base_, background) || !kept_backdrop(background))
    return false;
  // The output keeps the picture: each area that changed is drawn afresh from the layer up,
  // every object not in the layer that reaches into it clipped to it. The layer holds the
  // objects that keep still and have nothing drawn over the layer beneath them.
  if (layer_is_prefix_) take_layer_over();
  const SDL_Rect scene{0, 0, v.w, v.h};
  const std::size_t count = frame.scene->objects().size();
  // An object that drew beyond where it was thought to reach (a longer text) has the frame
  // drawn again where it now reaches, the layer kept true to where it draws; after two tries
  // the whole frame is drawn. What else the first try drew stays: only the object that grew
  // reached beyond it, and all of the object's new reach is drawn again.
  Areas areas, drawn;
  for (const SDL_Rect& d : damage_) {
    SDL_Rect in{};
    if (SDL_IntersectRect(&d, &scene, &in)) areas.add(in);
  }
  for (int pass = 0; pass < 2; ++pass) {
    update_layer(frame, background);
    whole_pictures(frame, areas, Pick::over_layer);
    for (const SDL_Rect& area : areas) {
      canvas_.limit_to(&area);
      canvas_.copy_layer(layer_.get());
      draw_objects(frame, 0, count, &area, Pick::over_layer);
      draw_focus_ring(frame);
      if (frame.unsaved) draw_unsaved_notice(canvas_, frame.scene->width(), frame.scene->height());
      drawn.add(area);
    }
    canvas_.limit_to(nullptr);
    Areas beyond;
    for (std::uint32_t i : changed_) {
      if (i >= count || !visible_[i]) continue;
      Areas thought;
      thought.add(estimate_[i]);
      if (thought.holds(extent_[i])) continue;
      SDL_Rect in{};
      if (SDL_IntersectRect(&extent_[i], &scene, &in)) beyond.add(in);
      estimate_[i] = extent_[i];
    }
    if (beyond.count == 0) {
      drawn_areas_ = {};
      for (const SDL_Rect& a : drawn) drawn_areas_.add({a.x + v.x, a.y + v.y, a.w, a.h});
      return true;
    }
    areas = beyond;
  }
  return false;
}

void SceneRenderer::draw(const FrameView& frame) {
  const Scene* scene = frame.scene;
  const float w = scene ? scene->width() : 1280, h = scene ? scene->height() : 720;
  const Color background = scene ? scene->background() : Color{24, 20, 38, 255};
  const std::size_t count = scene ? scene->objects().size() : 0;
  // The viewport first: what changed is told in its pixels.
  canvas_.begin(w, h, Canvas::Clear::none);
  std::size_t still = 0, cover = count;
  if (scene) {
    if (!tracked_) track_changes(frame);
    if (layering_) still = still_prefix(frame);
    if (skip_covered_) cover = covering_object(*scene);
  }
  // Under a covering object the layer is neither drawn nor kept up to date.
  const bool covered = cover < count;
  bool drawn = false;
  if (changes_only_ && scene && !covered && !whole_frame_ && !frame.ad.showing)
    drawn = partial_frame(frame, background);
  if (!drawn) {
    if (!layer_is_prefix_) {
      // The frames before kept another set of objects in the layer: painted afresh.
      forget_layer();
      layer_is_prefix_ = true;
    }
    canvas_.clear(changes_only_ && scene ? Canvas::Clear::bars : Canvas::Clear::all);
    if (!covered) draw_layer(frame, background, still);
    if (scene) {
      draw_objects(frame, covered ? cover : layer_count_, count, nullptr);
      draw_focus_ring(frame);
    }
    if (frame.unsaved) draw_unsaved_notice(canvas_, w, h, frame.closing);
    if (frame.ad.showing) draw_ad_overlay(canvas_, frame.ad, w, h);
    // Where the layer's objects lie in it, for frames that then draw only what changed.
    if (changes_only_) layer_extent_.assign(extent_.begin(), extent_.end());
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(canvas_.renderer(), &out_w, &out_h);
    drawn_areas_ = {};
    drawn_areas_.add({0, 0, out_w, out_h});
  }
  drew_whole_ = !drawn;
  canvas_.end();
  damage_ = {};
  changed_.clear();
  whole_frame_ = false;
  ++frame_;
  tracked_ = looks_changed_ = false;
  drawn_ = true;
  SDL_GetRendererOutputSize(canvas_.renderer(), &drawn_w_, &drawn_h_);
  drawn_ad_ = frame.ad;
  drawn_unsaved_ = frame.unsaved;
  drawn_key_focus_ = frame.key_focus;
}

// An entering card opens from its middle and rises into place; what it holds comes with it.
// The box of the card (or of the card that holds `index`), and whether it is entering.
bool SceneRenderer::entering_card(const FrameView& frame, std::size_t index, Box& clip,
                                  float& rise) const {
  const auto& objects = frame.scene->objects();
  std::size_t card = index;
  if (objects[card].look.role != "card") {
    card = objects[index].parent;
    if (card >= objects.size() || objects[card].look.role != "card") return false;
  }
  const double age = frame.time - shown_at_[card];
  if (age >= card_enter_seconds) return false;
  const float p = card_enter_progress(age);
  const Box b = box_of(objects[card]);
  const float w = b.w * std::min(1.0f, p);
  rise = (1 - p) * 28;
  clip = {b.cx() - w / 2, b.y + rise - 20, w, b.h + 40};
  return true;
}

void SceneRenderer::draw_focus_ring(const FrameView& frame) {
  const SceneObject* o = frame.scene->get(frame.key_focus);
  if (!o) return;
  // A gold ring with a dark edge, so that it shows on light and dark faces alike; it reaches
  // a little into the control's own box.
  const Box b = box_of(*o).inset(-5, -5);
  const float radius = o->look.shape.empty() ? 12 : corner_radius(*o, box_of(*o)) + 5;
  Picture ring;
  ring.ring({0, 0, b.w, b.h}, radius, 7, with_alpha(palette::ink, 170))
      .ring({1.5f, 1.5f, b.w - 3, b.h - 3}, radius - 1.5f, 3.5f, palette::accent);
  canvas_.draw(ring, b.x, b.y);
}

void SceneRenderer::draw_object(const FrameView& frame, std::size_t index, bool focused) {
  const SceneObject& o = frame.scene->objects()[index];
  const Painter* painter = painter_at(index);
  ButtonState state = button_state(frame, o, frame.scene->ref(static_cast<std::uint32_t>(index)));
  if (painter && painter->refused(o)) state.refused = true;
  Box b = box_of(o);
  if (state.pressed) b = b.moved(0, std::max(2.0f, b.h * 0.04f));
  Box clip;
  float rise = 0;
  const bool entering = entering_card(frame, index, clip, rise);
  if (entering) {
    if (clip.w <= 0) return;
    canvas_.clip(clip);
    b = b.moved(0, rise);
  }
  const Face face = face_of(o, painter);
  const PaintClock at = clock(frame, index);
  if (painter) b = painter->placed(o, b);
  switch (face) {
    case Face::Painted: painter->paint(canvas_, o, b, at); break;
    case Face::Input: draw_input_field(canvas_, o, b, focused, frame.time); break;
    case Face::Card: draw_card(canvas_, o, b); break;
    case Face::Banner: draw_banner(canvas_, o, b); break;
    case Face::Button: draw_button_face(canvas_, o, b, state); break;
    case Face::Panel: draw_panel(canvas_, o, b); break;
    case Face::Shape: draw_shape(canvas_, o, b); break;
    case Face::None:
      if (o.button) draw_button_highlight(canvas_, b, std::min(24.0f, b.h / 4), state);
      break;
  }

  if (o.image != no_sprite && frame.sprites) {
    Color tint{255, 255, 255, 255};
    if (state.pressed) tint = {205, 205, 215, 255};
    if (state.refused) tint = refused_tint;
    const std::string& path = frame.sprites->path(o.image);
    if (!painter || !painter->paint_image(canvas_, o, b, path, tint, at))
      canvas_.image(b, path, tint);
  }
  if (o.raw_image && o.raw_image->texture && frame.raw_textures)
    canvas_.texture(b, reinterpret_cast<SDL_Texture*>(o.raw_image->texture));
  if (o.label && face != Face::Input && !(painter && painter->paints_label()))
    draw_label(canvas_, o, b, state);
  if (entering) canvas_.reset_clip();
  if (const CelebrationPainter* celebration = painters_.celebration();
      celebration && o.look.celebrate_since >= 0)
    celebration->paint(canvas_, b, frame.time - o.look.celebrate_since, frame.scene->width(),
                       frame.scene->height());
}

}  // namespace dicedare
