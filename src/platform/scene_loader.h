#pragma once
// Builds a scene from its scene file (assets/scenes/*.json): the object tree, the scripts with
// the fields the file gives them, and the operations that the controls call by name. The
// format is described in docs/scenes.md. Every problem is reported with file, object path and
// field; nothing in a damaged file crashes the program.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace dicedare {

class Runtime;

struct BuildResult {
  std::unique_ptr<Scene> scene;
  std::vector<std::string> errors;    // the scene cannot be used
  std::vector<std::string> warnings;  // the scene works but its data looks wrong
};

class SceneBuilder {
 public:
  // Builds scene `number` from the JSON text of `file` (the name used in messages). No hook
  // of any script runs here.
  static BuildResult build(Runtime& rt, int number, const std::string& name,
                           const std::string& file, const std::string& text, std::uint64_t serial);
  // Wires a freshly created script to its runtime and object.
  static void attach(Script& s, Runtime& rt, ObjectRef self) {
    s.runtime_ = &rt;
    s.self_ = self;
  }
};

// Parses "#rgb", "#rrggbb" or "#rrggbbaa".
bool parse_color(const std::string& text, Color& out);

}  // namespace dicedare
