#pragma once
// Hand-over of events from other threads (the ad service's worker) to the scene thread.
// Producers push under a lock; the scene thread swaps the whole queue out and runs the events
// unlocked, so an event may push again. Events addressed to a scene that has ended are dropped.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace dicedare {

class HandoverQueue {
 public:
  void post(std::uint64_t scene_serial, std::function<void()> event) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      queue_.emplace_back(scene_serial, std::move(event));
      wake = wake_;
    }
    if (wake) wake();
  }
  // Called on the posting thread after each post: a window that sleeps between frames wakes.
  void on_post(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
  }
  bool empty() {
    std::lock_guard lock(mutex_);
    return queue_.empty();
  }

  // Runs, on the calling thread, every event posted so far for `current_serial`.
  // Returns the number of events that ran.
  std::size_t drain(std::uint64_t current_serial) {
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return 0;
      running_.swap(queue_);
    }
    std::size_t ran = 0;
    for (auto& [serial, event] : running_) {
      if (serial != current_serial) continue;
      event();
      ++ran;
    }
    running_.clear();
    return ran;
  }

 private:
  std::mutex mutex_;
  std::function<void()> wake_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> queue_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> running_;  // scene thread only
};

}  // namespace dicedare
