#pragma once
// Delayed routines: C++20 coroutines owned by their scene. A routine runs synchronously up to
// its first wait when started, and is resumed by the scene between frames.
//
//   Routine RollTheDice() { for (...) { ...; co_await seconds(0.05f); } }

#include <coroutine>
#include <cstddef>
#include <exception>
#include <vector>

namespace dicedare {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    double wake_time = 0;        // scene time at which the routine may resume
    std::size_t wake_frame = 0;  // or: the first frame number at which it may resume
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Owns the suspended routines of one scene and resumes those that are due.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait; keeps it if it has not finished.
  void start(Routine routine);
  // Resumes every routine due at this time or frame. Routines started during the call wait for
  // the next one. Returns how many it resumed.
  std::size_t resume_due(double now, std::size_t frame);
  std::size_t active() const { return routines_.size(); }
  // The earliest scene time at which a routine may resume (the current time for one waiting
  // on the next frame); infinity when none waits.
  double next_wake() const;

  double now() const { return now_; }
  std::size_t frame() const { return frame_; }
  void set_clock(double now, std::size_t frame) {
    now_ = now;
    frame_ = frame;
  }

 private:
  std::vector<Routine::Handle> routines_;
  double now_ = 0;
  std::size_t frame_ = 0;
};

// co_await seconds(s): resume at the first frame whose time is at least s later.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wake_time = p.scheduler->now() + static_cast<double>(seconds);
    p.wake_frame = p.scheduler->frame() + 1;
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds seconds(float s) {
  return WaitSeconds{s};
}

// co_await next_frame(): resume in the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wake_time = p.scheduler->now();
    p.wake_frame = p.scheduler->frame() + 1;
  }
  void await_resume() const noexcept {}
};
inline WaitFrame next_frame() {
  return {};
}

}  // namespace dicedare
