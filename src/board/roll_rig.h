#pragma once
// Faces that the automation driver (and the tests) want the next rolls to end on. The rig lives
// as long as the run, in the run's shared state: a restart begins with none.

#include <deque>
#include <optional>

#include "platform/runtime.h"

namespace dicedare {

class RollRig {
 public:
  void push(int face) { faces_.push_back(face); }
  std::optional<int> take() {
    if (faces_.empty()) return std::nullopt;
    const int face = faces_.front();
    faces_.pop_front();
    return face;
  }
  std::size_t pending() const { return faces_.size(); }

 private:
  std::deque<int> faces_;
};

inline RollRig& roll_rig(Runtime& runtime) {
  return runtime.shared<RollRig>();
}

}  // namespace dicedare
