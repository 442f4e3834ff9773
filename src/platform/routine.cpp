#include "platform/routine.h"

#include <algorithm>
#include <limits>

namespace dicedare {

// Time comparisons allow for the rounding of summed frame times: three frames of 1/60 s
// complete a wait of 0.05 s.
constexpr double time_slack = 1e-7;

RoutineScheduler::~RoutineScheduler() {
  for (auto h : routines_) h.destroy();
}

void RoutineScheduler::start(Routine routine) {
  Routine::Handle h = routine.release();
  h.promise().scheduler = this;
  h.resume();
  if (h.done())
    h.destroy();
  else
    routines_.push_back(h);
}

double RoutineScheduler::next_wake() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (Routine::Handle h : routines_) soonest = std::min(soonest, h.promise().wake_time);
  return soonest;
}

std::size_t RoutineScheduler::resume_due(double now, std::size_t frame) {
  set_clock(now, frame);
  const std::size_t count = routines_.size();  // routines started meanwhile wait a frame
  std::size_t kept = 0, resumed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Routine::Handle h = routines_[i];
    auto& p = h.promise();
    if (frame >= p.wake_frame && now + time_slack >= p.wake_time) {
      h.resume();
      ++resumed;
    }
    if (h.done())
      h.destroy();
    else
      routines_[kept++] = h;
  }
  // keep the ones started during this pass
  for (std::size_t i = count; i < routines_.size(); ++i) routines_[kept++] = routines_[i];
  routines_.resize(kept);
  return resumed;
}

}  // namespace dicedare
