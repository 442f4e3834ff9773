#pragma once
// Moves a token along its waypoints, one after the other, at a constant speed, while the board
// allows it. `waypointIndex` is the waypoint the token heads for; after a walk that ended on
// square s it is s + 1, and it equals the number of waypoints once the last one is reached.

#include <cstdint>
#include <vector>

#include "platform/script.h"

namespace dicedare {

class PathFollower : public Script {
 public:
  std::vector<ObjectRef> waypoints;
  float speed = 1;
  std::int32_t waypoint_index = 0;
  bool move_allowed = false;

  void on_start() override;
  void update() override;

  std::int32_t waypoint_count() const { return static_cast<std::int32_t>(waypoints.size()); }
  // One move step with this frame time (what update() does while moveAllowed).
  void move(float dt);
  // Stands the token still where a walk leaves it with `index` to head for: on the waypoint
  // before (the first for 0). A token placed so is not placed again by its start.
  void stand_before(std::int32_t index);

  static ScriptClass describe();
  // The follower of a token object, or null.
  static PathFollower* of(Runtime& rt, ObjectRef token);

 private:
  bool placed_ = false;
  // How high the walking token is in its hop between two squares, 0 to 1 (looks only).
  float hop_height(const SceneObject& token) const;
};

}  // namespace dicedare
