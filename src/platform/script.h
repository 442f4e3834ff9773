#pragma once
// Scripts: plain classes attached to scene objects, created when their scene loads and
// destroyed with it. Each script class describes itself once in a ScriptClass: its fields
// (filled from the scene file), its operations (called by name from controls and the
// automation driver) and the objects it looks up by name at scene start.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace dicedare {

class Runtime;
class Scene;
struct Services;

class Script {
 public:
  virtual ~Script() = default;

  // Scene-load hook: runs when the script is created, before any scene-start hook.
  virtual void on_load() {}
  // Scene-start hook: runs before the first frame in which the script's object is visible.
  virtual void on_start() {}
  // Per-frame update, while the script's object is visible.
  virtual void update() {}
  // A touch on the script's object (a touchable sprite).
  virtual void on_touch() {}

  Runtime& runtime() const { return *runtime_; }
  ObjectRef self_ref() const { return self_; }

 protected:
  Scene& scene() const;
  Services& services() const;
  SceneObject* self() const;

  // The first visible object of that exact name, or an empty handle.
  ObjectRef find(std::string_view name) const;
  // The object behind a handle; null when the handle is empty or its scene is gone.
  SceneObject* get(ObjectRef r) const;
  // Shown in effect: the object and everything that contains it are shown.
  bool shown(ObjectRef r) const;
  void show(ObjectRef r) const;
  void hide(ObjectRef r) const;
  // Sets the text of the object's label (nothing when it has none).
  void set_text(ObjectRef r, std::string_view text) const;
  void set_image(ObjectRef r, SpriteId sprite) const;
  void set_interactable(ObjectRef r, bool on) const;
  // Seconds since the previous frame.
  float frame_time() const;
  // What the script shows changes by itself `seconds` from now (a countdown's next digit, a
  // clip's next frame with 0): a window that sleeps while nothing changes runs a frame then.
  // Asked again in each update that still needs it.
  void wake_in(double seconds) const;
  void start_routine(Routine routine) const;

 private:
  friend class SceneBuilder;
  friend class Runtime;
  Runtime* runtime_ = nullptr;
  ObjectRef self_;
  bool started_ = false;
};

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Object,
  ObjectList,
  StringList,
  Sprite,
  SpriteList
};

// What a scene file may supply to a script: resolves object names and image paths.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Any object of that name, shown or not; reports an error and returns an empty handle when
  // there is none or when it lacks `component` ("label", "button", "input", ...; empty: any).
  virtual ObjectRef object(const std::string& name, std::string_view component) = 0;
  virtual std::vector<ObjectRef> children_of(const std::string& name) = 0;
  virtual SpriteId sprite(const std::string& path) = 0;
  virtual std::vector<SpriteId> sprite_folder(const std::string& folder) = 0;
  virtual void error(const std::string& message) = 0;
};

struct FieldDesc {
  std::string name;
  FieldKind kind;
  std::string component;  // for object fields: the component the object must carry
  std::function<void(Script&, const nlohmann::json&, FieldContext&)> set;  // null: read-only
  std::function<nlohmann::json(const Script&)> get;
};

// Problems that a scene check finds in a script's data after its fields are set.
struct CheckReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

struct ScriptClass {
  std::string name;
  std::function<std::unique_ptr<Script>()> make;
  std::vector<FieldDesc> fields;
  std::map<std::string, std::function<void(Script&)>, std::less<>> operations;
  std::map<std::string, std::function<void(Script&, std::int32_t)>, std::less<>> int_operations;
  // Run-scoped state shown in dumps and read by `expect field`.
  std::vector<std::pair<std::string, std::function<nlohmann::json(Runtime&)>>> shared_fields;
  // Objects the script looks up by name at scene start: they must exist and be visible then.
  std::vector<std::string> lookups;
  std::function<void(const Script&, const Scene&, CheckReport&)> check;

  const FieldDesc* field(std::string_view n) const;
};

// Builds a ScriptClass from member pointers: one table per class.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) {
    c_.name = std::move(name);
    c_.make = [] { return std::make_unique<T>(); };
  }

  ClassBuilder& field(std::string name, std::int32_t T::*m);
  ClassBuilder& field(std::string name, float T::*m);
  ClassBuilder& field(std::string name, bool T::*m);
  ClassBuilder& field(std::string name, std::string T::*m);
  ClassBuilder& field(std::string name, ObjectRef T::*m, std::string component = {});
  ClassBuilder& field(std::string name, std::vector<ObjectRef> T::*m, std::string component = {});
  ClassBuilder& field(std::string name, std::vector<std::string> T::*m);
  // State shown in dumps and read by `expect field`, but never set by a scene file.
  template <class M, class C>
  ClassBuilder& state(std::string name, M C::*m) {
    static_assert(std::is_base_of_v<C, T>);
    FieldDesc d;
    d.name = std::move(name);
    d.kind = FieldKind::Int;
    d.get = [m](const Script& s) { return nlohmann::json(static_cast<const T&>(s).*m); };
    c_.fields.push_back(std::move(d));
    return *this;
  }
  ClassBuilder& raw_field(FieldDesc d) {
    c_.fields.push_back(std::move(d));
    return *this;
  }
  ClassBuilder& sprite(std::string name, SpriteId T::*m);
  ClassBuilder& sprites(std::string name, std::vector<SpriteId> T::*m);

  ClassBuilder& op(std::string name, void (T::*fn)()) {
    c_.operations[std::move(name)] = [fn](Script& s) { (static_cast<T&>(s).*fn)(); };
    return *this;
  }
  ClassBuilder& op(std::string name, std::function<void(T&)> fn) {
    c_.operations[std::move(name)] = [fn = std::move(fn)](Script& s) { fn(static_cast<T&>(s)); };
    return *this;
  }
  ClassBuilder& int_op(std::string name, void (*fn)(Runtime&, std::int32_t)) {
    c_.int_operations[std::move(name)] = [fn](Script& s, std::int32_t v) { fn(s.runtime(), v); };
    return *this;
  }
  ClassBuilder& int_op(std::string name, void (T::*fn)(std::int32_t)) {
    c_.int_operations[std::move(name)] = [fn](Script& s, std::int32_t v) {
      (static_cast<T&>(s).*fn)(v);
    };
    return *this;
  }
  ClassBuilder& shared(std::string name, std::function<nlohmann::json(Runtime&)> get) {
    c_.shared_fields.emplace_back(std::move(name), std::move(get));
    return *this;
  }
  ClassBuilder& looks_up(std::vector<std::string> names) {
    for (auto& n : names) c_.lookups.push_back(std::move(n));
    return *this;
  }
  ClassBuilder& check(std::function<void(const T&, const Scene&, CheckReport&)> fn) {
    c_.check = [fn = std::move(fn)](const Script& s, const Scene& sc, CheckReport& r) {
      fn(static_cast<const T&>(s), sc, r);
    };
    return *this;
  }

  ScriptClass build() { return std::move(c_); }

 private:
  template <class M>
  ClassBuilder& add(std::string name, FieldKind kind, std::string component, M T::*m);
  ScriptClass c_;
};

// A scene of the game by number, a file under the assets folder.
struct SceneEntry {
  int number;
  std::string name;  // "menu", "board2", ...
  std::string file;  // path relative to the assets folder
};

// What a game registers with the runtime: every script class it knows, by name, and its
// scenes, by number.
class ScriptRegistry {
 public:
  void add(ScriptClass c);
  const ScriptClass* find(std::string_view name) const;
  const std::map<std::string, ScriptClass, std::less<>>& all() const { return classes_; }

  void add_scene(SceneEntry scene);
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  const SceneEntry* find_scene(int number) const;
  // A scene number from its number written out or its name; nullopt when it names no scene.
  std::optional<int> parse_scene(std::string_view text) const;

 private:
  std::map<std::string, ScriptClass, std::less<>> classes_;
  std::vector<SceneEntry> scenes_;
};

}  // namespace dicedare

#include "platform/script_builder.inl"
