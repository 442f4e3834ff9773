#include "board/turns.h"

#include "board/follow_the_path.h"
#include "platform/runtime.h"

namespace dicedare {

void stop_token(Runtime& rt, BoardState& st, int k) {
  if (auto* f = FollowThePath::of(rt, st.player[static_cast<std::size_t>(k - 1)]))
    f->moveAllowed = false;
}

void release_token(Runtime& rt, BoardState& st, int k) {
  if (auto* f = FollowThePath::of(rt, st.player[static_cast<std::size_t>(k - 1)]))
    f->moveAllowed = true;
  if (Scene* s = rt.scene()) {
    if (SceneObject* o = s->get(st.cezaGoster)) o->own_shown = false;
    if (SceneObject* o = s->get(st.buttonAc)) o->own_shown = false;
  }
}

std::optional<std::int32_t> stop_if_arrived(Runtime& rt, BoardState& st, int k) {
  const auto at = static_cast<std::size_t>(k - 1);
  FollowThePath* f = FollowThePath::of(rt, st.player[at]);
  if (!f) return std::nullopt;
  const std::int32_t w = f->waypointIndex;
  if (static_cast<std::int64_t>(w) <=
      static_cast<std::int64_t>(st.diceSideThrown) + st.startWaypoint[at])
    return std::nullopt;
  f->moveAllowed = false;
  return w;
}

void close_card(Runtime& rt, BoardState& st, ObjectRef own) {
  Scene* s = rt.scene();
  if (!s) return;
  auto shown = [s](ObjectRef r) { return s->get(r) && s->visible(r.index); };
  auto set = [s](ObjectRef r, bool on) {
    if (SceneObject* o = s->get(r)) o->own_shown = on;
  };
  if (shown(st.cezaGoster)) {
    set(own, false);
    set(st.cezaGoster, false);
  }
  if (shown(own)) set(own, false);
  if (!shown(st.dd)) set(st.dd, true);
}

bool finished(Runtime& rt, const BoardState& st, int k) {
  FollowThePath* f = FollowThePath::of(rt, st.player[static_cast<std::size_t>(k - 1)]);
  return f && f->waypointIndex == f->waypoint_count();
}

}  // namespace dicedare
