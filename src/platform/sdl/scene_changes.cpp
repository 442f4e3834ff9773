#include "platform/sdl/scene_changes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/scene.h"
#include "platform/sdl/looks.h"

namespace dicedare {

namespace {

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

// The steps of the motions the renderer draws itself: a card entering, a celebration.
std::uint64_t own_motion(const FrameView& frame, const SceneObject& o, bool card, double shown_at,
                         const CelebrationPainter* celebration) {
  std::uint64_t step = 0;
  const auto steps = [](double x) { return static_cast<std::uint64_t>(x * 240) + 1; };
  if (card && frame.time - shown_at < card_enter_seconds)
    step ^= steps(frame.time - shown_at) << 12;
  if (o.look.celebrate_since >= 0 && celebration &&
      frame.time - o.look.celebrate_since < celebration->seconds())
    step ^= steps(frame.time - o.look.celebrate_since) << 36;
  return step;
}

}  // namespace

void SceneChanges::Since::follow(bool now_on, SpriteId now_face, double time) {
  if (now_on == on && now_face == face) return;
  on = now_on;
  face = now_face;
  since = time;
}

std::uint64_t SceneChanges::motion(const FrameView& frame, std::size_t i) const {
  const SceneObject& o = frame.scene->objects()[i];
  const Tracked& t = objects_[i];
  std::uint64_t step = own_motion(frame, o, t.role.card, t.shown_at, painters_.celebration());
  if (t.role.painter) step ^= t.role.painter->motion(o, clock(frame, i));
  return step;
}

std::uint64_t SceneChanges::signature(const FrameView& frame, const SceneObject& o, std::size_t i,
                                      bool focused, ObjectRef self) const {
  LookHash h;
  h.add(o.look.active).add(o.look.pose.level).add(o.look.pose.since).add(motion(frame, i));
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

bool SceneChanges::track(const FrameView& frame, const Viewport& v) {
  const Scene& scene = *frame.scene;
  const auto& objects = scene.objects();
  const bool fresh = scene.serial() != scene_serial_ || objects_.size() != objects.size() ||
                     v.w != viewport_w_ || v.h != viewport_h_;
  if (fresh) {
    Tracked first;
    first.changed_at = frame_;
    first.changed_time = frame.time;
    // What a scene shows from its first frame does not enter: it is there.
    first.shown_at = -1e9;
    objects_.assign(objects.size(), first);
    changed_.clear();
    changed_.reserve(objects.size());
    scene_serial_ = scene.serial();
    viewport_w_ = v.w;
    viewport_h_ = v.h;
  }
  // Tree order puts every parent before its children, so one pass settles visibility.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SceneObject& o = objects[i];
    Tracked& t = objects_[i];
    const bool parent_visible =
        o.parent == UINT32_MAX || (o.parent < i && objects_[o.parent].visible);
    t.visible = o.own_shown && parent_visible;
    if (t.visible && t.look == 0 && !fresh) t.shown_at = frame.time;
    // The role is worked out anew when the scene is new here and when the look changes (the
    // role is part of the look). A painted object's clocks start over whenever it is offered
    // to a tap anew (shown, made tappable, given another picture, uncovered by a panel that
    // took the taps), and whenever it becomes active.
    if (fresh) t.role = resolve_role(o, painters_);
    const Painter* painter = t.role.painter;
    if (painter && painter->offer_seconds() > 0) {
      const bool offered =
          t.visible && o.touchable && scene.hit_test(o.position.x, o.position.y).index == i;
      t.offered.follow(offered, o.image, frame.time);
    }
    if (painter && painter->active_seconds() > 0)
      t.active.follow(t.visible && o.look.active, 0, frame.time);
    const ObjectRef self = scene.ref(static_cast<std::uint32_t>(i));
    const bool focused = frame.focused == self;
    std::uint64_t look = t.visible ? signature(frame, o, i, focused, self) : 0;
    if (look != t.look && !fresh) {
      const ObjectRole was = t.role;
      t.role = resolve_role(o, painters_);
      // Its motion depends on its role.
      if (t.role.painter != was.painter || t.role.card != was.card)
        look = t.visible ? signature(frame, o, i, focused, self) : 0;
    }
    if (look != t.look) {
      t.look = look;
      t.changed_at = frame_;
      t.changed_time = frame.time;
      looks_changed_ = true;
      if (recording_) changed_.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return fresh;
}

void SceneChanges::frame_drawn() {
  ++frame_;
  looks_changed_ = false;
  changed_.clear();
}

PaintClock SceneChanges::clock(const FrameView& frame, std::size_t i) const {
  PaintClock c;
  c.time = frame.time;
  const Painter* p = painter(i);
  if (!p) return c;
  // A clock that is not running rests at its end.
  const auto since = [&](const Since& clock, double seconds) {
    if (!clock.on) return seconds;
    return std::clamp(frame.time - clock.since, 0.0, seconds);
  };
  c.offered = since(objects_[i].offered, p->offer_seconds());
  c.active = since(objects_[i].active, p->active_seconds());
  return c;
}

bool SceneChanges::settled(const FrameView& frame, std::size_t i) const {
  return frame_ - objects_[i].changed_at >= settle_frames ||
         frame.time - objects_[i].changed_time >= settle_seconds;
}

bool SceneChanges::stays_out_of_layer(const SceneObject& o, std::size_t i) const {
  const ObjectRole& role = objects_[i].role;
  return role.overlay || o.raw_image || (role.card && o.width * o.height * 8 >= 1280 * 720);
}

std::size_t SceneChanges::still_prefix(const FrameView& frame, bool changes_only) const {
  const auto& objects = frame.scene->objects();
  std::size_t n = 0;
  for (; n < objects.size(); ++n) {
    // An object that has just been hidden changed the picture too. A video keeps changing
    // behind the same texture.
    // Still for long enough: so many frames drawn, or (a window drawing only the frames that
    // change) so long a time.
    if (!settled(frame, n) || (visible(n) && objects[n].raw_image)) break;
    if (changes_only && visible(n) && stays_out_of_layer(objects[n], n)) break;
  }
  return n;
}

std::size_t SceneChanges::covering_object(const Scene& scene) const {
  const auto& objects = scene.objects();
  for (std::size_t i = objects.size(); i-- > 0;) {
    const SceneObject& o = objects[i];
    // The cheap tests first: this runs over every object, every frame.
    if (!visible(i) || o.look.fill.a != 255 || !role(i).plain_rect) continue;
    const Box b = box_of(o);
    if (b.x <= 0 && b.y <= 0 && b.x + b.w >= scene.width() && b.y + b.h >= scene.height()) return i;
  }
  return objects.size();
}

double SceneChanges::next_change(const FrameView& frame) const {
  double soonest = std::numeric_limits<double>::infinity();
  const Scene* scene = frame.scene;
  if (!scene) return soonest;
  const auto& objects = scene->objects();
  const CelebrationPainter* celebration = painters_.celebration();
  for (std::size_t i = 0; i < objects.size() && i < objects_.size(); ++i) {
    if (!visible(i)) continue;
    const SceneObject& o = objects[i];
    // In motion (a card entering, a celebration, a painted piece moving): the next frame.
    const bool moving = (role(i).card && frame.time - shown_at(i) < card_enter_seconds) ||
                        (celebration && o.look.celebrate_since >= 0 &&
                         frame.time - o.look.celebrate_since < celebration->seconds());
    if (moving) return frame.time;
    if (const Painter* p = painter(i)) {
      soonest = std::min(soonest, p->next_change(o, clock(frame, i)));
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

}  // namespace dicedare
