#pragma once
// A real game on the real scenes, headless, with rigged dice and a fixed card-draw tick.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "board/board_state.h"
#include "board/path_follower.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "support/game_options.h"

namespace dicedare::testing {

// What a helper of the fixture needs and the scene lacks. Thrown rather than asserted: an
// assertion only returns from the helper, which then hands back a reference to nothing. The
// test that asked fails with the message (Google Test catches it); the others go on.
struct NotInScene : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline void require(bool ok, const std::string& what) {
  if (!ok) throw NotInScene(what);
}

class GameFixture : public ::testing::Test {
 protected:
  // Starts a fresh game in `scene` with an in-memory store.
  void start(int scene, bool ads = false) {
    GameOptions o = in_memory_game(scene, 42);
    o.ads = ads;
    game = std::make_unique<Game>(o, [](const std::string& m) { ADD_FAILURE() << m; });
    require(game->start(), "the game did not start: " + game->error());
  }

  Runtime& rt() { return game->runtime(); }
  Scene& scene() { return *rt().scene(); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) rt().frame(dt);
  }
  // Shown in effect, by name (the first object of that name).
  bool shown(const std::string& name) {
    ObjectRef r = scene().find_any(name);
    EXPECT_FALSE(r.empty()) << "no object " << name;
    return !scene().find_visible(name).empty();
  }
  SceneObject& object(const std::string& name) {
    ObjectRef r = scene().find_any(name);
    require(!r.empty(), "no object " + name);
    return scene().objects()[r.index];
  }
  std::string text(const std::string& name) {
    SceneObject& o = object(name);
    return o.label ? o.label->text : std::string();
  }
  PathFollower& token(int k) {
    PathFollower* f = PathFollower::of(rt(), scene().find_any("Player" + std::to_string(k)));
    require(f != nullptr, "no token Player" + std::to_string(k));
    return *f;
  }
  template <class T>
  T& script(const std::string& address) {
    T* s = dynamic_cast<T*>(scene().find_script(address));
    require(s != nullptr, "no script of that class at " + address);
    return *s;
  }
  void call(const std::string& address, const std::string& op) {
    Script* s = scene().find_script(address);
    require(s != nullptr, "no script at " + address);
    auto it = scene().class_of(s)->operations.find(op);
    require(it != scene().class_of(s)->operations.end(), "no operation " + op + " at " + address);
    it->second(*s);
  }
  void call(const std::string& address, const std::string& op, std::int32_t arg) {
    Script* s = scene().find_script(address);
    require(s != nullptr, "no script at " + address);
    auto it = scene().class_of(s)->int_operations.find(op);
    require(it != scene().class_of(s)->int_operations.end(),
            "no operation " + op + " taking a number at " + address);
    it->second(*s, arg);
  }
  // Runs frames until a press reaches what the screen shows, as a player waits for it.
  void settle() {
    for (int i = 0; i < 600 && rt().time() + 1.0 / 60 < rt().settled_at(); ++i) frames(1);
  }
  // A tap where the visible object of that name is, delivered in one frame.
  void tap(const std::string& name) {
    ObjectRef r = scene().find_visible(name);
    require(!r.empty(), name + " is not visible");
    const SceneObject& o = scene().objects()[r.index];
    settle();
    rt().tap_at(o.position.x, o.position.y);
    frames(1);
  }
  // Touches the dice and lets the 21 faces run out on `face`.
  void roll(int face) {
    roll_rig(rt()).push(face);
    SceneObject& dice = object("Dice");
    for (Script* s : dice.scripts) s->on_touch();
    // Up to the frame whose routines end the roll: the token starts walking in the next one.
    for (int i = 0; i < 200 && scene().routines().active() > 0; ++i) frames(1);
  }
  // Lets tokens walk until no token moves any more (bounded).
  void walk() {
    for (int i = 0; i < 2000; ++i) {
      bool moving = false;
      for (int k = 1; k <= 4; ++k) {
        PathFollower* f = PathFollower::of(rt(), scene().find_any("Player" + std::to_string(k)));
        if (f && f->move_allowed && f->waypoint_index < f->waypoint_count()) moving = true;
      }
      if (!moving) {
        frames(1);  // the frame after the landing, when the backdrop follows the buttons
        return;
      }
      frames(1);
    }
    ADD_FAILURE() << "tokens still walking";
  }
  // Puts token k on square s as if it had walked there (stopped, index s + 1).
  void place(BoardState& st, int k, int s) {
    PathFollower& f = token(k);
    f.waypoint_index = s + 1;
    f.move_allowed = false;
    st.start_squares[static_cast<std::size_t>(k - 1)] = s;
    // As after a real walk: the last roll brought it here, so it does not land again.
    if (st.last_roll < 1) st.last_roll = 1;
    object("Player" + std::to_string(k)).position =
        scene().get(f.waypoints[static_cast<std::size_t>(s)])->position;
  }

  std::unique_ptr<Game> game;
};

}  // namespace dicedare::testing
