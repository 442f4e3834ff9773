/*
 * Connects scripts to the running scene, keeps the registry of script classes and scenes, and
 * moves field values to and from JSON. The script helpers go through the runtime that
 * SceneBuilder::attach sets, so they need that call first. They resolve handles in the current
 * scene at every call, and a change through a handle that no longer resolves does nothing. The
 * field readers check a value's type before converting it, and report a refused value through the
 * context while returning false.
 */
#include "platform/script.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/utf8.h"

namespace dicedare {

// Needs a current scene, since the pointer is dereferenced untested; find, get and shown accept
// having none.
Scene& Script::scene() const {
  return *runtime_->scene();
}
Services& Script::services() const {
  return runtime_->services();
}
SceneObject* Script::self() const {
  return get(self_);
}

ObjectRef Script::find(std::string_view name) const {
  Scene* s = runtime_->scene();
  return s ? s->find_visible(name) : ObjectRef{};
}

SceneObject* Script::get(ObjectRef r) const {
  Scene* s = runtime_->scene();
  return s ? s->get(r) : nullptr;
}

// The handle must resolve before its index is used to ask about visibility.
bool Script::shown(ObjectRef r) const {
  Scene* s = runtime_->scene();
  return s && s->get(r) && s->visible(r.index);
}

// Sets the object's own flag only: inside a hidden container it stays unseen, and shown() still
// returns false.
void Script::show(ObjectRef r) const {
  if (SceneObject* o = get(r)) o->own_shown = true;
}

void Script::hide(ObjectRef r) const {
  if (SceneObject* o = get(r)) o->own_shown = false;
}

void Script::set_text(ObjectRef r, std::string_view text) const {
  SceneObject* o = get(r);
  if (o && o->label) o->label->set(text);
}

void Script::set_image(ObjectRef r, SpriteId sprite) const {
  if (SceneObject* o = get(r)) o->image = sprite;
}

void Script::set_interactable(ObjectRef r, bool on) const {
  if (SceneObject* o = get(r); o && o->button) o->button->interactable = on;
}

float Script::frame_time() const {
  return runtime_->frame_time();
}
// Turns the delay into a point on the runtime's clock: at time 12.0, a delay of 0.5 asks for 12.5.
void Script::wake_in(double seconds) const {
  runtime_->wake_at(runtime_->time() + seconds);
}

void Script::start_routine(Routine routine) const {
  if (Scene* s = runtime_->scene()) s->routines().start(std::move(routine));
}

const FieldDesc* ScriptClass::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// The key is copied first because the class itself is moved into the map. Adding a name again
// replaces the earlier class.
void ScriptRegistry::add(ScriptClass c) {
  std::string name = c.name;
  classes_.insert_or_assign(std::move(name), std::move(c));
}

const ScriptClass* ScriptRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

// Growing the vector can move its entries, so pointers from find_scene do not outlive a later
// add_scene.
void ScriptRegistry::add_scene(SceneEntry scene) {
  scenes_.push_back(std::move(scene));
}

const SceneEntry* ScriptRegistry::find_scene(int number) const {
  for (const auto& e : scenes_)
    if (e.number == number) return &e;
  return nullptr;
}

std::optional<int> ScriptRegistry::parse_scene(std::string_view text) const {
  // Compares whole texts, so "2" matches scene 2 but "02" does not; the first match wins.
  for (const auto& e : scenes_)
    if (text == e.name || text == std::to_string(e.number)) return e.number;
  return std::nullopt;
}

// Gives JSON null for an empty handle, but "(gone)" for one that was set and no longer resolves.
nlohmann::json describe_ref(const Runtime& rt, ObjectRef r) {
  if (r.empty()) return nullptr;
  const Scene* s = rt.scene();
  const SceneObject* o = s ? s->get(r) : nullptr;
  if (!o) return "(gone)";
  return o->name;
}

nlohmann::json describe_sprite(const Runtime& rt, SpriteId id) {
  if (id == no_sprite) return nullptr;
  return rt.sprites().path(id);
}

namespace field_io {

bool read(const nlohmann::json& j, std::int32_t& out, FieldContext& ctx) {
  if (!j.is_number_integer() || j.get<std::int64_t>() < INT32_MIN ||
      j.get<std::int64_t>() > INT32_MAX) {
    ctx.error("expected a whole number in the 32-bit range");
    return false;
  }
  out = j.get<std::int32_t>();
  return true;
}
bool read(const nlohmann::json& j, float& out, FieldContext& ctx) {
  // A number past what a float holds would turn into infinity (or worse) on the way in.
  constexpr double largest = std::numeric_limits<float>::max();
  // The negated comparison also refuses NaN, for which `<=` is false. A value of 1e39 is refused
  // as well.
  if (!j.is_number() || !(std::fabs(j.get<double>()) <= largest)) {
    ctx.error("expected a number a float can hold");
    return false;
  }
  out = j.get<float>();
  return true;
}
bool read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
  if (!j.is_boolean()) {
    ctx.error("expected true or false");
    return false;
  }
  out = j.get<bool>();
  return true;
}
bool read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
  if (!j.is_string() || !utf8_valid(j.get_ref<const std::string&>())) {
    ctx.error("expected UTF-8 text");
    return false;
  }
  out = j.get<std::string>();
  return true;
}
bool read(const nlohmann::json& j, std::vector<std::string>& out, FieldContext& ctx) {
  if (!j.is_array()) {
    ctx.error("expected a list of texts");
    return false;
  }
  // Earlier contents are dropped at once. A bad element stops the reading with the preceding ones
  // kept: ["a", 5] leaves "a" and returns false.
  out.clear();
  for (const auto& e : j) {
    if (!e.is_string() || !utf8_valid(e.get_ref<const std::string&>())) {
      ctx.error("expected a list of UTF-8 texts");
      return false;
    }
    out.push_back(e.get<std::string>());
  }
  return true;
}

nlohmann::json write(std::int32_t v) {
  return v;
}
// JSON holds the value as a double, so 0.1f comes out as about 0.100000001.
nlohmann::json write(float v) {
  return v;
}
nlohmann::json write(bool v) {
  return v;
}
nlohmann::json write(const std::string& v) {
  return v;
}
nlohmann::json write(const std::vector<std::string>& v) {
  return v;
}

}  // namespace field_io

}  // namespace dicedare
