#pragma once
// The arrangements of a scene: landscape for a wide window, portrait for a tall one, and two
// of a phone's own (held upright and held sideways) for the small screen of a phone, where
// every control must be large enough for a thumb. A scene file may give each of the last three
// a canvas and, for each placed object, its place on it; the objects are the same in all.
//
// A phone's canvas is not a fixed box: its long side grows with the screen's shape (a 9:16
// phone and a 9:21 one are both filled), and each place says what share of the growth moves it
// ("anchor") and what share widens it ("grow").

#include <array>
#include <string_view>

namespace dicedare {

enum class Layout { Landscape, Portrait, Phone, PhoneWide };
inline constexpr std::array<Layout, 4> all_layouts{Layout::Landscape, Layout::Portrait,
                                                   Layout::Phone, Layout::PhoneWide};
inline constexpr int layout_count = static_cast<int>(all_layouts.size());

// The name of a layout in messages, and the key of its places in a scene file.
constexpr std::string_view layout_name(Layout l) {
  switch (l) {
    case Layout::Landscape: return "landscape";
    case Layout::Portrait: return "portrait";
    case Layout::Phone: return "phone";
    case Layout::PhoneWide: return "phoneWide";
  }
  return "landscape";
}

// Whether a layout's canvas grows along its long side with the screen's shape, and which side
// that is: height for a phone held upright, width for one held sideways.
constexpr bool layout_stretches(Layout l) {
  return l == Layout::Phone || l == Layout::PhoneWide;
}
constexpr bool stretches_across(Layout l) {
  return l == Layout::PhoneWide;
}

// Screens whose short side is below this many CSS pixels are phones.
inline constexpr int phone_short_side = 480;

// The layout for a window or canvas of this size: portrait when it is taller than wide, and
// with `phones` (the page) one of the phone's own on a phone-sized screen.
constexpr Layout layout_for(int width, int height, bool phones = false) {
  const bool tall = height > width;
  if (phones && (tall ? width : height) < phone_short_side && width > 0 && height > 0)
    return tall ? Layout::Phone : Layout::PhoneWide;
  return tall ? Layout::Portrait : Layout::Landscape;
}

// The long side over the short one, what a stretching canvas follows.
constexpr float aspect_of(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return width > height ? float(width) / float(height) : float(height) / float(width);
}

}  // namespace dicedare
