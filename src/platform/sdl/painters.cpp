/*
 * Keeps at most one painter for each role in a list searched from the front.
 */
#include "platform/sdl/painters.h"

namespace dicedare {

void PainterRegistry::add(std::string role, std::unique_ptr<Painter> painter) {
  for (auto& [known, p] : painters_)
    if (known == role) {
      // This destroys the old painter, so pointers find() gave out for it earlier become invalid.
      p = std::move(painter);
      return;
    }
  painters_.emplace_back(std::move(role), std::move(painter));
}

const Painter* PainterRegistry::find(std::string_view role) const {
  if (role.empty()) return nullptr;  // most objects: asked for every object, every frame
  for (const auto& [known, p] : painters_)
    if (known == role) return p.get();
  return nullptr;
}

}  // namespace dicedare
