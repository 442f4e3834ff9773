#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/colour.h"
#include "platform/sdl/looks.h"
#include "platform/sdl/object_drawer.h"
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
  f.texts = runtime.system_texts();
  return f;
}

void SceneRenderer::track_changes(const FrameView& frame) {
  const std::size_t before = changes_.changed().size();
  const bool fresh = changes_.track(frame, canvas_.viewport());
  if (fresh) {
    areas_.reset(changes_.size());
    whole_frame_ = true;
    layer_.forget();
  }
  if (changes_only_) {
    // Where each object that changed was and where it may be now both need drawing.
    const auto& objects = frame.scene->objects();
    const auto& changed = changes_.changed();
    for (std::size_t k = fresh ? 0 : before; k < changed.size(); ++k) {
      const std::size_t i = changed[k];
      areas_.note_change(i, changes_.visible(i) ? reach_of(frame, objects[i], i) : SDL_Rect{});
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
  const SDL_Rect& was = areas_.extent(i);
  if (changes_.motion(frame, i) == 0 && o.look.pose.level == 0 && was.w > 0 && was.h > 0) {
    // At rest: where it drew, moved and grown with its box; a new text that reaches further
    // is found once drawn.
    const Box& old = areas_.drawn_box(i);
    const int dx = static_cast<int>(std::lround((b.x - old.x) * v.scale)),
              dy = static_cast<int>(std::lround((b.y - old.y) * v.scale));
    const int dw = std::max(0, static_cast<int>(std::ceil((b.w - old.w) * v.scale))),
              dh = std::max(0, static_cast<int>(std::ceil((b.h - old.h) * v.scale)));
    return {was.x + dx - 2, was.y + dy - 2, was.w + dw + 4, was.h + dh + 4};
  }
  // In motion or new: shadows, glows, a lifted piece and its marker, a turning picture, an
  // entering card's rise.
  const float m = 40 + 0.1f * std::min(b.w, b.h);
  const Box r = b.inset(-m, -m);
  const int x0 = static_cast<int>(std::floor(r.x * v.scale)),
            y0 = static_cast<int>(std::floor(r.y * v.scale));
  return {x0, y0, static_cast<int>(std::ceil((r.x + r.w) * v.scale)) - x0,
          static_cast<int>(std::ceil((r.y + r.h) * v.scale)) - y0};
}

bool SceneRenderer::load_image_ahead(const FrameView& frame) {
  if (!frame.sprites) return false;
  if (frame.sprites != ahead_.sprites || frame.sprites->size() < ahead_.next_sprite) {
    ahead_.sprites = frame.sprites;
    ahead_.next_sprite = 0;
  }
  ImageCache& images = canvas_.images();
  while (ahead_.next_sprite < frame.sprites->size()) {
    const std::string& path = frame.sprites->path(static_cast<SpriteId>(ahead_.next_sprite++));
    if (images.holds(path)) continue;
    images.get(path);
    return true;
  }
  return false;
}

bool SceneRenderer::rehearse_ahead(const FrameView& frame) {
  // Into a texture in the layer's format, the output's: drawing there takes the same ways as
  // drawing on the output does.
  if (!frame.scene || !frame.sprites || !last_.drawn ||
      frame.scene->serial() != changes_.scene_serial() || !layer_.texture() || !layer_.targetable())
    return false;
  if (ahead_.scene != changes_.scene_serial()) {
    ahead_.scene = changes_.scene_serial();
    ahead_.next_rehearsal = 0;
  }
  const auto& objects = frame.scene->objects();
  const float scale = canvas_.viewport().scale;
  Uint32 format = 0;
  if (SDL_QueryTexture(layer_.texture(), &format, nullptr, nullptr, nullptr) != 0) return false;
  while (ahead_.next_rehearsal < objects.size()) {
    const std::size_t i = ahead_.next_rehearsal++;
    const SceneObject& o = objects[i];
    const Painter* painter = changes_.painter(i);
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
                      changes_.clock(frame, i));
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
  const AdOverlay& b = last_.ad;
  const bool ad_changed =
      a.showing != b.showing ||
      (a.showing && (a.rewarded != b.rewarded || a.unit_id != b.unit_id ||
                     a.seconds_left != b.seconds_left || a.can_close != b.can_close));
  bool fresh = !last_.drawn || w != last_.w || h != last_.h || ad_changed ||
               frame.unsaved != last_.unsaved || frame.key_focus != last_.key_focus ||
               frame.texts.not_saved != last_.note;
  if (fresh) whole_frame_ = true;
  if (frame.scene) {
    track_changes(frame);
    fresh = fresh || changes_.looks_changed();
  }
  // The tracking is kept for the draw that follows a change; a later draw tracks anew.
  tracked_ = fresh && frame.scene;
  return fresh;
}

void SceneRenderer::draw_layer(const FrameView& frame, Color background, std::size_t still) {
  layer_.fit(canvas_.renderer(), canvas_.viewport());
  if (!layer_.texture()) {
    if (changes_only_) {  // begin() left the scene as it was
      const Viewport& v = canvas_.viewport();
      const SDL_Rect scene{v.x, v.y, v.w, v.h};
      SDL_SetRenderDrawBlendMode(canvas_.renderer(), SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(canvas_.renderer(), 10, 8, 16, 255);
      SDL_RenderFillRect(canvas_.renderer(), &scene);
    }
    return;
  }
  if (!layer_.targetable()) still = 0;
  if (!layer_.painted() || !same(layer_.base(), background) || still < layer_.count())
    layer_.paint_base(canvas_, background, changes_only_);
  if (frame.scene && still > layer_.count()) {
    canvas_.begin_layer(layer_.texture());
    draw_objects(frame, layer_.count(), still, nullptr);
    canvas_.end_layer();
    layer_.set_count(still);
  }
  canvas_.copy_layer(layer_.texture());
}

void SceneRenderer::draw_objects(const FrameView& frame, std::size_t first, std::size_t end,
                                 const SDL_Rect* area, Pick pick) {
  const Scene& scene = *frame.scene;
  for (std::size_t i = first; i < end; ++i) {
    if (!changes_.visible(i)) continue;
    if (pick != Pick::all && areas_.in_layer(i) != (pick == Pick::in_layer)) continue;
    const bool focused = frame.focused == scene.ref(static_cast<std::uint32_t>(i));
    if (!changes_only_) {
      // Whole frames only: where each object draws is never asked.
      draw_object(canvas_, painters_, frame, changes_, i, focused);
      continue;
    }
    if (area && !SDL_HasIntersection(area, &areas_.extent(i))) continue;
    canvas_.take_covered();
    draw_object(canvas_, painters_, frame, changes_, i, focused);
    areas_.set_extent(i, canvas_.take_covered());
    if (areas_.extent(i).w <= 0 || areas_.extent(i).h <= 0) {
      // Nothing drawn this time (a part of a card that is only starting to open): it may draw
      // later with no change of its own, so it keeps where it may reach.
      areas_.set_extent(i, {});
      areas_.set_extent(i, reach_of(frame, scene.objects()[i], i));
    }
    areas_.set_drawn_box(i, box_of(scene.objects()[i]));
  }
}

void SceneRenderer::update_layer(const FrameView& frame, Color background) {
  const int w = layer_.width(), h = layer_.height();
  DrawAreas repaint = areas_.choose_layer(frame, changes_, w, h);
  if (repaint.count == 0) return;
  areas_.whole_pictures(frame, changes_, repaint, true, w, h);
  canvas_.begin_layer(layer_.texture());
  for (const SDL_Rect& area : repaint) {
    canvas_.limit_to(&area);
    if (layer_.kept_backdrop(canvas_, background)) canvas_.copy_layer(layer_.backdrop());
    draw_objects(frame, 0, changes_.size(), &area, Pick::in_layer);
  }
  canvas_.limit_to(nullptr);
  canvas_.end_layer();
  areas_.note_layer_painted();
}

void SceneRenderer::tidy_layer(const FrameView& frame) {
  if (!changes_only_ || areas_.layer_is_prefix() || !frame.scene || !layer_.texture() ||
      !layer_.painted() || !layer_.fits(canvas_.viewport()) ||
      areas_.tracked() != changes_.size() || frame.time < areas_.layer_due())
    return;
  update_layer(frame, frame.scene->background());
}

bool SceneRenderer::partial_frame(const FrameView& frame, Color background) {
  const Viewport& v = canvas_.viewport();
  if (!layer_.texture() || !layer_.targetable() || !layer_.painted() || !layer_.fits(v) ||
      !same(layer_.base(), background) || !layer_.kept_backdrop(canvas_, background))
    return false;
  // The output keeps the picture: each area that changed is drawn afresh from the layer up,
  // every object not in the layer that reaches into it clipped to it. The layer holds the
  // objects that keep still and have nothing drawn over the layer beneath them.
  if (areas_.layer_is_prefix()) areas_.take_layer_over(changes_, layer_.count());
  const SDL_Rect scene{0, 0, v.w, v.h};
  const std::size_t count = frame.scene->objects().size();
  // An object that drew beyond where it was thought to reach (a longer text) has the frame
  // drawn again where it now reaches, the layer kept true to where it draws; after two tries
  // the whole frame is drawn. What else the first try drew stays: only the object that grew
  // reached beyond it, and all of the object's new reach is drawn again.
  DrawAreas areas, drawn;
  for (const SDL_Rect& d : areas_.damage()) {
    SDL_Rect in{};
    if (SDL_IntersectRect(&d, &scene, &in)) areas.add(in);
  }
  for (int pass = 0; pass < 2; ++pass) {
    update_layer(frame, background);
    areas_.whole_pictures(frame, changes_, areas, false, layer_.width(), layer_.height());
    for (const SDL_Rect& area : areas) {
      canvas_.limit_to(&area);
      canvas_.copy_layer(layer_.texture());
      draw_objects(frame, 0, count, &area, Pick::over_layer);
      draw_focus_ring(canvas_, frame);
      if (frame.unsaved)
        draw_unsaved_notice(canvas_, frame.texts.not_saved, frame.scene->width(),
                            frame.scene->height());
      drawn.add(area);
    }
    canvas_.limit_to(nullptr);
    const DrawAreas beyond = areas_.grown_beyond(changes_, scene);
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
    if (layering_) still = changes_.still_prefix(frame, changes_only_);
    if (skip_covered_) cover = changes_.covering_object(*scene);
  }
  // Under a covering object the layer is neither drawn nor kept up to date.
  const bool covered = cover < count;
  bool drawn = false;
  if (changes_only_ && scene && !covered && !whole_frame_ && !frame.ad.showing)
    drawn = partial_frame(frame, background);
  if (!drawn) {
    if (!areas_.layer_is_prefix()) {
      // The frames before kept another set of objects in the layer: painted afresh.
      layer_.forget();
      areas_.layer_back_to_prefix();
    }
    canvas_.clear(changes_only_ && scene ? Canvas::Clear::bars : Canvas::Clear::all);
    if (!covered) draw_layer(frame, background, still);
    if (scene) {
      draw_objects(frame, covered ? cover : layer_.count(), count, nullptr);
      draw_focus_ring(canvas_, frame);
    }
    if (frame.unsaved)
      draw_unsaved_notice(
          canvas_, frame.closing ? frame.texts.not_saved_closing : frame.texts.not_saved, w, h);
    if (frame.ad.showing) draw_ad_overlay(canvas_, frame.ad, frame.texts, w, h);
    // Where the layer's objects lie in it, for frames that then draw only what changed.
    if (changes_only_) areas_.note_layer_extents();
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(canvas_.renderer(), &out_w, &out_h);
    drawn_areas_ = {};
    drawn_areas_.add({0, 0, out_w, out_h});
  }
  drew_whole_ = !drawn;
  canvas_.end();
  areas_.clear_damage();
  changes_.frame_drawn();
  whole_frame_ = false;
  tracked_ = false;
  last_.drawn = true;
  SDL_GetRendererOutputSize(canvas_.renderer(), &last_.w, &last_.h);
  last_.ad = frame.ad;
  last_.unsaved = frame.unsaved;
  last_.note = frame.texts.not_saved;
  last_.key_focus = frame.key_focus;
}

}  // namespace dicedare
