#include "board/path_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

void PathFollower::on_start() {
  // A token without waypoints is never placed; one its board has placed stays.
  if (waypoints.empty() || placed_) return;
  const SceneObject* wp = get(waypoints[static_cast<std::size_t>(waypoint_index)]);
  SceneObject* token = self();
  if (wp && token) token->position = wp->position;
}

void PathFollower::update() {
  if (move_allowed) move(frame_time());
  // A walk has a step in every frame until the last square.
  if (move_allowed && waypoint_index <= waypoint_count() - 1) wake_in(0);
  // The token's painter lifts it by its pose's level: a low hop where the players asked for
  // less motion.
  if (SceneObject* token = self()) {
    token->look.pose.amplitude = runtime().reduced_motion() ? reduced_motion_amplitude : 1.0f;
    token->look.pose.level = move_allowed ? hop_height(*token) * token->look.pose.amplitude : 0.0f;
  }
}

float PathFollower::hop_height(const SceneObject& token) const {
  // One hop per square: up from the square behind, down onto the one ahead.
  if (waypoint_index < 1 || waypoint_index > waypoint_count() - 1) return 0.0f;
  const SceneObject* from = get(waypoints[static_cast<std::size_t>(waypoint_index - 1)]);
  const SceneObject* to = get(waypoints[static_cast<std::size_t>(waypoint_index)]);
  if (!from || !to) return 0.0f;
  const float sx = to->position.x - from->position.x, sy = to->position.y - from->position.y;
  const float rx = to->position.x - token.position.x, ry = to->position.y - token.position.y;
  const float segment = std::sqrt(sx * sx + sy * sy);
  if (segment <= 0.0f) return 0.0f;
  const float done = std::clamp(1.0f - std::sqrt(rx * rx + ry * ry) / segment, 0.0f, 1.0f);
  return std::sin(done * 3.14159265f);
}

void PathFollower::move(float dt) {
  if (waypoint_index > waypoint_count() - 1) return;  // nothing left to walk to
  SceneObject* token = self();
  const SceneObject* wp = get(waypoints[static_cast<std::size_t>(waypoint_index)]);
  if (!token || !wp) return;
  const float tx = wp->position.x, ty = wp->position.y, tz = wp->position.z;
  const float dx = tx - token->position.x, dy = ty - token->position.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float step = speed * dt;
  float x = tx, y = ty;
  if (!(distance == 0.0f || distance <= step)) {
    x = token->position.x + dx / distance * step;
    y = token->position.y + dy / distance * step;
  }
  token->position = {x, y, 0.0f};
  // Arrival: the full positions agree to within 0.00001, depth included, so a waypoint off
  // depth 0 is never reached.
  const float ex = x - tx, ey = y - ty, ez = 0.0f - tz;
  constexpr float epsilon = 0.00001f;
  if (ex * ex + ey * ey + ez * ez < epsilon * epsilon) {
    ++waypoint_index;
    // A square reached by walking gets its step sound; the start square's silent first
    // advance does not.
    if (distance > 0.0f) play_cue(runtime(), Cue::Step);
  }
}

void PathFollower::stand_before(std::int32_t index) {
  move_allowed = false;
  waypoint_index = std::clamp(index, 0, waypoint_count());
  placed_ = true;
  SceneObject* token = self();
  if (!token || waypoints.empty()) return;
  const auto on = static_cast<std::size_t>(std::max(0, waypoint_index - 1));
  if (const SceneObject* wp = get(waypoints[on])) token->position = wp->position;
}

PathFollower* PathFollower::of(Runtime& rt, ObjectRef token) {
  Scene* s = rt.scene();
  SceneObject* o = s ? s->get(token) : nullptr;
  if (!o) return nullptr;
  for (Script* script : o->scripts)
    if (auto* f = dynamic_cast<PathFollower*>(script)) return f;
  return nullptr;
}

// Faster than this a token crosses the whole board in one frame.
constexpr float max_speed = 100000;

ScriptClass PathFollower::describe() {
  return ClassBuilder<PathFollower>("FollowThePath")
      .field("waypoints", &PathFollower::waypoints)
      .field("moveSpeed", &PathFollower::speed)
      .state("waypointIndex", &PathFollower::waypoint_index)
      .state("moveAllowed", &PathFollower::move_allowed)
      .check([](const PathFollower& f, const Scene& scene, CheckReport& r) {
        const std::string& token = scene.objects()[f.self_ref().index].name;
        // At no speed (or a backward one) the token never arrives, and the turn never ends.
        if (!(f.speed > 0 && f.speed <= max_speed))
          r.errors.push_back("moveSpeed of token \"" + token + "\" must be above 0 and at most " +
                             std::to_string(static_cast<int>(max_speed)) + " units a second");
        if (f.waypoints.empty())
          r.warnings.push_back("token \"" + token +
                               "\" has no waypoints: it is never placed and never moves");
        for (const auto& w : f.waypoints) {
          const SceneObject* o = scene.get(w);
          if (o && o->position.z != 0.0f)
            r.warnings.push_back("waypoint \"" + o->name + "\" of token \"" + token +
                                 "\" is off depth 0: the token can never reach it");
        }
      })
      .build();
}

}  // namespace dicedare
