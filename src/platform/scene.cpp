/*
 * Looks up, hit-tests and rearranges the objects of one scene. The objects lie in a flat array in
 * tree order, linked to their parents by index, and that order settles which of several objects
 * with the same name is found and which one a tap reaches. Lookups hand out references of index
 * and scene serial, which get() turns back into pointers. set_layout() moves the objects from one
 * stored set of placements to another, so it depends on the layout and stretch kept from its
 * previous run.
 */
#include "platform/scene.h"

#include <algorithm>

namespace dicedare {

Scene::~Scene() = default;

// Climbs the parent chain, so one hidden ancestor hides the whole branch; UINT32_MAX as parent
// ends the climb at a root.
bool Scene::visible(std::uint32_t index) const {
  while (index != UINT32_MAX) {
    const SceneObject& o = objects_[index];
    if (!o.own_shown) return false;
    index = o.parent;
  }
  return true;
}

ObjectRef Scene::find_visible(std::string_view name) const {
  for (std::uint32_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].name == name && visible(i)) return ref(i);
  return {};
}

ObjectRef Scene::find_any(std::string_view name) const {
  for (std::uint32_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].name == name) return ref(i);
  return {};
}

SceneObject* Scene::get(ObjectRef r) {
  // The serial is compared first because an index from another scene could fit this array and name
  // an unrelated object.
  if (r.scene_serial != serial_ || r.index >= objects_.size()) return nullptr;
  return &objects_[r.index];
}

const SceneObject* Scene::get(ObjectRef r) const {
  if (r.scene_serial != serial_ || r.index >= objects_.size()) return nullptr;
  return &objects_[r.index];
}

ObjectRef Scene::hit_test(float x, float y) const {
  // Later objects in tree order are drawn on top.
  for (std::uint32_t i = static_cast<std::uint32_t>(objects_.size()); i-- > 0;) {
    const SceneObject& o = objects_[i];
    if (!o.tappable()) continue;
    float hw = o.width / 2, hh = o.height / 2;
    if (x < o.position.x - hw || x > o.position.x + hw || y < o.position.y - hh ||
        y > o.position.y + hh)
      continue;
    // A hidden object does not block the tap: the search goes on to what lies beneath it.
    if (visible(i)) return ref(i);
  }
  return {};
}

namespace {
// A place on a canvas grown by `stretch` along its long side.
Placement grown(const Placement& p, Layout l, float stretch) {
  if (stretch == 0 || (p.anchor == 0 && p.grow == 0)) return p;
  Placement q = p;
  if (stretches_across(l)) {
    q.position.x += p.anchor * stretch;
    q.width += p.grow * stretch;
  } else {
    q.position.y += p.anchor * stretch;
    q.height += p.grow * stretch;
  }
  return q;
}
}  // namespace

void Scene::set_layout(Layout l, float aspect) {
  if (!has_layout(l)) return;
  const int at = static_cast<int>(l);
  float stretch = 0;
  if (layout_stretches(l) && aspect > 0) {
    const bool across = stretches_across(l);
    // With a canvas 1000 by 500 and an aspect of 2.2, the stretch is 500 * 2.2 - 1000 = 100; an
    // object with anchor 0.5 then shifts by 50.
    const float short_side = across ? canvas_h_[at] : canvas_w_[at];
    const float long_side = across ? canvas_w_[at] : canvas_h_[at];
    // A screen squarer than the canvas gets the canvas as it is, with bars beside it; the
    // growth stops where a canvas may go no further.
    stretch = std::clamp(short_side * aspect - long_side, 0.0f, 4096.0f - long_side);
  }
  if (l == layout_ && stretch == stretch_) return;
  const auto& from = placements_[static_cast<int>(layout_)];
  const auto& to = placements_[at];
  for (std::size_t i = 0; i < objects_.size() && i < from.size() && i < to.size(); ++i) {
    SceneObject& o = objects_[i];
    const Placement a = grown(from[i], layout_, stretch_), b = grown(to[i], l, stretch);
    // Exactly the new place for an object that sits on its old one.
    const float k = b.scale / a.scale;
    // An offset a script gave the object survives the change, scaled in x and y but not in z: 10
    // units off the old place at scale 1 become 15 off the new one at scale 1.5.
    o.position = {b.position.x + (o.position.x - a.position.x) * k,
                  b.position.y + (o.position.y - a.position.y) * k,
                  b.position.z + (o.position.z - a.position.z)};
    o.width = b.width;
    o.height = b.height;
    o.look.radius = b.radius;
    if (o.label) o.label->font_size = b.font_size;
  }
  // Stored only after the loop, which needs the old layout and stretch to work out where each
  // object came from.
  layout_ = l;
  stretch_ = stretch;
  width_ = canvas_w_[at] + (stretches_across(l) ? stretch : 0);
  height_ = canvas_h_[at] + (layout_stretches(l) && !stretches_across(l) ? stretch : 0);
}

std::vector<ObjectRef> Scene::all_buttons() const {
  std::vector<ObjectRef> out;
  for (std::uint32_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].button) out.push_back(ref(i));
  return out;
}

// Takes "Class" or "object:Class"; without an object name, the first script of that class wins.
// scripts_ and classes_ run in parallel, so index i must mean the same script in both.
Script* Scene::find_script(std::string_view address) const {
  std::string_view object_name, class_name = address;
  if (auto colon = address.find(':'); colon != std::string_view::npos) {
    object_name = address.substr(0, colon);
    class_name = address.substr(colon + 1);
  }
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    if (classes_[i]->name != class_name) continue;
    if (!object_name.empty() && objects_[scripts_[i]->self_ref().index].name != object_name)
      continue;
    return scripts_[i].get();
  }
  return nullptr;
}

const ScriptClass* Scene::class_of(const Script* s) const {
  for (std::size_t i = 0; i < scripts_.size(); ++i)
    if (scripts_[i].get() == s) return classes_[i];
  return nullptr;
}

}  // namespace dicedare
