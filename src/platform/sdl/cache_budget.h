#pragma once
// The texture caches keep what they made until the textures outgrow a budget of memory; then
// the least recently used go first. Time alone never drops an entry: a still part of the scene
// that was drawn once into a layer must find its texts again when the layer is redrawn.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dicedare {

// Entries have `bytes` and `last_used` (a frame count); those used in frame `now` stay.
template <class Map>
void trim_to_budget(Map& cache, std::size_t& bytes, std::size_t budget, std::uint64_t now) {
  while (bytes > budget && !cache.empty()) {
    auto oldest = std::min_element(cache.begin(), cache.end(), [](const auto& a, const auto& b) {
      return a.second.last_used < b.second.last_used;
    });
    if (oldest->second.last_used >= now) return;
    bytes -= std::min(bytes, oldest->second.bytes);
    cache.erase(oldest);
  }
}

}  // namespace dicedare
