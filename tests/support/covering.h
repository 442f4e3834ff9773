#pragma once
// What must never hide what on a screen, checked on a scene as it stands (in the layout it is
// in): no control, banner or overlay lies over a square or a token; nothing but a full-screen
// dialog the players opened lies over an open card; the dimming behind a card stays inside the
// board area; no two controls overlap (unless one holds the other); no winner banner hides a
// player's name or points; everything shown lies on the canvas.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace dicedare::testing {

struct Area {
  float x0, y0, x1, y1;
  bool overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Area& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

inline Area area_of(const SceneObject& o) {
  return {o.position.x - o.width / 2, o.position.y - o.height / 2, o.position.x + o.width / 2,
          o.position.y + o.height / 2};
}

// Whether the object puts anything on the screen.
inline bool draws(const SceneObject& o) {
  return !o.look.shape.empty() || (o.label && !o.label->text.empty()) || o.image != no_sprite ||
         o.input;
}

inline bool is_piece(const SceneObject& o) {
  return o.name.rfind("square-", 0) == 0 ||
         (o.look.role == "token" && o.name.rfind("Player", 0) == 0);
}

inline bool is_control(const SceneObject& o) {
  return o.button || o.input || o.touchable;
}

// The problems of the scene as it stands, each named.
inline std::vector<std::string> covering_problems(const Scene& scene) {
  static const char* const card_layer[] = {"cezaP", "cbutton", "hbutton", "NotDoneButton"};
  const auto& objects = scene.objects();
  const std::size_t n = objects.size();
  std::vector<char> visible(n), in_card(n), in_modal(n), in_screen_modal(n);
  for (std::size_t i = 0; i < n; ++i) {
    const SceneObject& o = objects[i];
    const bool has_parent = o.parent != UINT32_MAX;
    visible[i] = o.own_shown && (!has_parent || visible[o.parent]);
    in_card[i] =
        (has_parent && in_card[o.parent]) ||
        std::find(std::begin(card_layer), std::end(card_layer), o.name) != std::end(card_layer);
    // A panel the players open and close themselves (tutorial, points, win panel, the dimming
    // behind a card) lies over the board on purpose.
    in_modal[i] =
        (has_parent && in_modal[o.parent]) || (o.look.role == "overlay" && o.look.blocks_taps);
    // One that dims the whole screen may also lie over an open card: it dims the card with
    // everything else, no tap reaches through it, and closing it gives the card back.
    const Area a = area_of(o);
    in_screen_modal[i] = (has_parent && in_screen_modal[o.parent]) ||
                         (o.look.role == "overlay" && o.look.blocks_taps && a.x0 <= 0 &&
                          a.y0 <= 0 && a.x1 >= scene.width() && a.y1 >= scene.height());
  }
  // A card is open while its panel shows; its buttons alone (a square without a card) are
  // controls like any other and may cover nothing.
  bool card_open = false;
  for (std::size_t i = 0; i < n; ++i)
    if (visible[i] && objects[i].name == "cezaP") card_open = true;
  auto holds = [&](std::size_t outer, std::size_t inner) {
    for (std::uint32_t p = objects[inner].parent; p != UINT32_MAX; p = objects[p].parent)
      if (p == outer) return true;
    return false;
  };

  auto banner = [](const SceneObject& o) {
    return o.name.size() == 4 && o.name[0] == 'p' && o.name.substr(2) == "tx";
  };
  auto score = [](const SceneObject& o) {
    return o.name.size() > 2 && o.name[0] == 'P' && o.name[1] >= '1' && o.name[1] <= '4' &&
           (o.name.substr(2) == "Name" || o.name.substr(2) == "Points");
  };
  std::vector<std::string> problems;
  const Area canvas{0, 0, scene.width(), scene.height()};
  for (std::size_t p = 0; p < n; ++p) {
    if (!visible[p]) continue;
    const SceneObject& below = objects[p];
    if (draws(below) && !area_of(below).inside(canvas))
      problems.push_back("\"" + below.name + "\" lies off the canvas");
    const bool piece = is_piece(below);
    const bool card = card_open && in_card[p] && draws(below);
    for (std::size_t i = p + 1; i < n; ++i) {
      const SceneObject& o = objects[i];
      if (!visible[i] || !area_of(o).overlaps(area_of(below))) continue;
      if (is_control(below) && is_control(o) && in_modal[p] == in_modal[i] && !holds(p, i))
        problems.push_back("controls \"" + below.name + "\" and \"" + o.name + "\" overlap");
      // A winner banner leaves the players' names and points in sight.
      if (banner(o) && score(below))
        problems.push_back("banner \"" + o.name + "\" covers \"" + below.name + "\"");
      if (!draws(o) || is_piece(o) || (!piece && !card)) continue;
      if (card) {
        if (!in_card[i] && !in_screen_modal[i])  // the card's own parts, a dialog
          problems.push_back("\"" + o.name + "\" lies over the open card's \"" + below.name + "\"");
        continue;
      }
      if (in_modal[i] || (card_open && in_card[i])) continue;
      problems.push_back("\"" + o.name + "\" covers \"" + below.name + "\"");
    }
  }
  const ObjectRef frame = scene.find_any("BoardFrame");
  const ObjectRef dim = scene.find_visible("panelgıbı");
  if (!frame.empty() && !dim.empty() &&
      !area_of(objects[dim.index]).inside(area_of(objects[frame.index])))
    problems.push_back("\"panelgıbı\" reaches beyond the board area");
  return problems;
}

}  // namespace dicedare::testing
