#pragma once
// The two arrangements of a scene: landscape for a wide window and portrait for a tall one
// (a phone held upright). A scene file may give a portrait canvas and, for each placed object,
// its place on it; the objects are the same in both.

namespace dicedare {

enum class Layout { Landscape, Portrait };

// The layout for a window or canvas of this size: portrait when it is taller than wide.
constexpr Layout layout_for(int width, int height) {
  return height > width ? Layout::Portrait : Layout::Landscape;
}

}  // namespace dicedare
