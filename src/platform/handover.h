#pragma once
// Hand-over of events from other threads (the ad service's worker) to the scene thread.
// Producers push under a lock; the scene thread swaps the whole queue out and runs the events
// unlocked, so an event may push again. Events addressed to a scene that has ended are dropped;
// those addressed to any_scene run in whichever scene is on show.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace dicedare {

class HandoverQueue {
 public:
  // The serial of events that belong to the run rather than to one scene (no scene has it).
  static constexpr std::uint64_t any_scene = ~std::uint64_t{0};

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

  // Runs, on the calling thread, every event posted so far for `current_serial` or any_scene.
  // Returns the number of events that ran.
  std::size_t drain(std::uint64_t current_serial) {
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return 0;
      running_.swap(queue_);
    }
    std::size_t ran = 0;
    for (auto& [serial, event] : running_) {
      if (serial != current_serial && serial != any_scene) continue;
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
