#pragma once
// A loaded scene: its object tree (stored in tree order), its scripts and its routines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/script.h"

namespace dicedare {

class Scene {
 public:
  Scene(int number, std::string name, std::uint64_t serial)
      : number_(number), name_(std::move(name)), serial_(serial) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int number() const { return number_; }
  const std::string& name() const { return name_; }
  std::uint64_t serial() const { return serial_; }
  // The canvas of the layout in use, in logical units.
  float width() const { return width_; }
  float height() const { return height_; }
  // The layout in use, and whether the scene file gives one.
  Layout layout() const { return layout_; }
  bool has_layout(Layout l) const { return has_layout_[static_cast<int>(l)]; }
  // Moves every object to its place in the layout (nothing happens for a layout the scene
  // lacks). An object that a script has moved off its place (a token on its path) keeps its
  // offset from that place, scaled as the layout scales its surroundings. `aspect` is the
  // screen's long side over its short one, which a phone's canvas grows to (0: as the file
  // gives it).
  void set_layout(Layout l, float aspect = 0);
  // Where an object sits in a layout, as its scene file gives it (before a phone canvas grows).
  const Placement& placement(Layout l, std::uint32_t index) const {
    return placements_[static_cast<int>(l)][index];
  }
  // How far the canvas in use has grown along its long side beyond what the file gives.
  float stretch() const { return stretch_; }
  Color background() const { return background_; }

  // Objects in tree order: a parent comes before its children, siblings in file order.
  std::vector<SceneObject>& objects() { return objects_; }
  const std::vector<SceneObject>& objects() const { return objects_; }

  // Shown in effect: the object's own flag and that of every ancestor are set.
  bool visible(std::uint32_t index) const;
  // The first visible object with exactly this name, in tree order; empty when none.
  ObjectRef find_visible(std::string_view name) const;
  // Any object with exactly this name, shown or not (for scene data and tests).
  ObjectRef find_any(std::string_view name) const;
  SceneObject* get(ObjectRef r);
  const SceneObject* get(ObjectRef r) const;
  ObjectRef ref(std::uint32_t index) const { return ObjectRef{index, serial_}; }
  // The topmost visible tappable object at a point, or empty.
  ObjectRef hit_test(float x, float y) const;
  // Every button of the scene, hidden ones included, in tree order.
  std::vector<ObjectRef> all_buttons() const;

  // Scripts in tree order of their objects, then in order of attachment.
  const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }
  const std::vector<const ScriptClass*>& script_classes() const { return classes_; }
  // The first script of that class (or OBJECT:CLASS for the one on a named object).
  Script* find_script(std::string_view address) const;
  const ScriptClass* class_of(const Script* s) const;

  RoutineScheduler& routines() { return routines_; }

 private:
  friend class SceneFileBuilder;
  friend class Runtime;
  int number_;
  std::string name_;
  std::uint64_t serial_;
  float width_ = 1280, height_ = 720;  // the canvas of the layout in use
  Layout layout_ = Layout::Landscape;
  float stretch_ = 0;
  bool has_layout_[layout_count] = {true, false, false, false};
  float canvas_w_[layout_count] = {1280, 720, 360, 640};  // by layout, as the file gives it
  float canvas_h_[layout_count] = {720, 1280, 640, 360};
  std::vector<Placement> placements_[layout_count];  // by layout, by object
  Color background_{24, 20, 38, 255};
  std::vector<SceneObject> objects_;
  std::vector<std::unique_ptr<Script>> scripts_;
  std::vector<const ScriptClass*> classes_;  // parallel to scripts_
  std::vector<Script*> unstarted_;           // waiting for their object to become visible
  RoutineScheduler routines_;                // declared last: routines die before scripts
};

}  // namespace dicedare
