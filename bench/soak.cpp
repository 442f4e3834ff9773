// Soak: seeded random taps over every scene, headless, with the invariants checked after each
// step and the peak resident memory compared between the first 1,000 taps and the end.
//
//   build/bench/soak [TAPS] [SEED]        # defaults: 100000 taps, seed 1
//
// A step taps a random visible tappable object of the scene (now and then a random point, a
// rigged roll or typed text), then runs 1 to 30 frames of 1/60 s or of a long frame time. Now
// and then it loads a random scene, restarts the run, completes the pending ad loads or closes
// the ad on show. The local ad service runs with loads that never complete on their own, so the
// run stays reproducible; the store lives in memory.
//
// Invariants after every step: a scene is loaded; every token's waypointIndex lies within
// 0..its number of waypoints; no points field of a board is negative; the game quits only when
// a tap landed on the quit button (the run is then restarted). Exits 1 on the first broken
// invariant (with the step and seed to replay it) and when the peak memory after all taps
// exceeds that after 1,000 by more than 10 %. Under a sanitizer it checks the invariants only.

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "board/boards.h"
#include "board/path_follower.h"
#include "board/roll_rig.h"
#include "platform/local_ads.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/game_options.h"

// Live heap bytes through operator new, and their peak: tells growth of the heap itself apart
// from the allocator's fragmentation and from pages of code touched late.
namespace {
std::atomic<std::size_t> live_bytes{0}, peak_bytes{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define SOAK_COUNTS_HEAP 1
void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t now = live_bytes.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (p) live_bytes.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
#endif

namespace {

using namespace dicedare;

long peak_rss_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : draw_(seed) {
    LocalAdSettings ads;
    ads.load_delay = 1e9;  // loads complete only when the soak says so
    ads.fill_rate = 0.7;
    ads.seed = seed;
    ads_ = std::make_unique<LocalAdService>(ads);
    // The soak's own ad service stands in for the game's.
    game_ = std::make_unique<Game>(
        testing::in_memory_game(0, seed), [](const std::string&) {}, nullptr, nullptr, ads_.get());
    if (!game_->start()) die("the game did not start: " + game_->error());
  }

  // One step; returns false with `problem_` set when an invariant broke.
  bool step() {
    // A restart replaces the runtime: never hold it across one.
    auto rt = [this]() -> Runtime& { return game_->runtime(); };
    const int what = pick(0, 999);
    bool quit_allowed = false;
    if (what < 15) {
      rt().request_load(pick(0, 3));
      ++loads_;
    } else if (what < 17) {
      if (!game_->restart()) return broken("restart failed: " + game_->error());
      ++restarts_;
    } else if (what < 20) {
      ads_->complete_loads_now();
    } else if (what < 30) {
      ads_->close_overlay();
    } else if (what < 80) {
      roll_rig(rt()).push(pick(1, 6));
    } else if (what < 100) {
      quit_allowed = tap(static_cast<float>(pick(0, 1280)), static_cast<float>(pick(0, 720)));
    } else if (what < 110) {
      static const char* texts[] = {"dans et", "şarkı söyle", "唱歌", "", "x", "ğüşıöç ÇĞÜŞİÖ"};
      rt().text_input(texts[pick(0, 5)]);
    } else {
      quit_allowed = tap_object();
    }
    const int n = pick(1, 30);
    const float dt = pick(0, 3) == 0 ? 0.25f * static_cast<float>(pick(1, 8)) : 1.0f / 60.0f;
    for (int i = 0; i < n && !rt().quit_requested(); ++i) {
      ads_->advance(dt);
      rt().frame(dt);
      ++frames_;
    }
    if (!check()) return false;
    if (rt().quit_requested()) {
      if (!rt().error().empty()) return broken("the game stopped: " + rt().error());
      if (!quit_allowed) return broken("the game quit without a tap on the quit button");
      ++quits_;
      if (!game_->restart()) return broken("restart after quit failed: " + game_->error());
    }
    ++scene_steps_[game_->runtime().scene()->number()];
    ++steps_;
    return true;
  }

  const std::string& problem() const { return problem_; }
  std::uint64_t taps() const { return taps_; }
  void print(const char* when) const {
    std::printf(
        "%s: %llu steps, %llu taps, %llu frames, %llu loads requested, %llu restarts, %llu quits; "
        "steps per scene %llu/%llu/%llu/%llu\n",
        when, ull(steps_), ull(taps_), ull(frames_), ull(loads_), ull(restarts_), ull(quits_),
        ull(scene_steps_[0]), ull(scene_steps_[1]), ull(scene_steps_[2]), ull(scene_steps_[3]));
  }

 private:
  static unsigned long long ull(std::uint64_t v) { return v; }
  [[noreturn]] static void die(const std::string& m) {
    std::fprintf(stderr, "soak: %s\n", m.c_str());
    std::exit(2);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw_); }
  bool broken(std::string m) {
    problem_ = std::move(m);
    return false;
  }

  // Taps at a point; true when the tap lands on the button that quits (Quit asks first: the
  // question's own Quit button).
  bool tap(float x, float y) {
    Runtime& rt = game_->runtime();
    ObjectRef hit = rt.scene()->hit_test(x, y);
    rt.tap_at(x, y);
    ++taps_;
    return !hit.empty() && rt.scene()->objects()[hit.index].name == "QuitPanel-go";
  }

  bool tap_object() {
    Scene& s = *game_->runtime().scene();
    candidates_.clear();
    for (std::uint32_t i = 0; i < s.objects().size(); ++i)
      if (s.objects()[i].tappable() && s.visible(i)) candidates_.push_back(i);
    if (candidates_.empty()) return false;
    const SceneObject& o = s.objects()[candidates_[static_cast<std::size_t>(
        pick(0, static_cast<int>(candidates_.size()) - 1))]];
    return tap(o.position.x, o.position.y);
  }

  bool check() {
    Runtime& rt = game_->runtime();
    Scene* s = rt.scene();
    if (!s) return broken("no scene loaded");
    if (s->number() < 0 || s->number() > 3)
      return broken("scene number " + std::to_string(s->number()));
    for (const auto& script : s->scripts()) {
      if (auto* f = dynamic_cast<const PathFollower*>(script.get())) {
        if (f->waypoint_index < 0 || f->waypoint_index > f->waypoint_count())
          return broken("waypointIndex " + std::to_string(f->waypoint_index) + " of " +
                        s->objects()[f->self_ref().index].name + " with " +
                        std::to_string(f->waypoint_count()) + " waypoints");
      } else if (auto* b2 = dynamic_cast<const TwoPlayerBoard*>(script.get())) {
        if (b2->points1 < 0 || b2->points2 < 0)
          return broken("points of the two-player board " + std::to_string(b2->points1) + ", " +
                        std::to_string(b2->points2));
      } else if (auto* b4 = dynamic_cast<const FourPlayerBoard*>(script.get())) {
        if (b4->points1 < 0 || b4->points2 < 0 || b4->points3 < 0 || b4->points4 < 0)
          return broken("points of the four-player board " + std::to_string(b4->points1) + ", " +
                        std::to_string(b4->points2) + ", " + std::to_string(b4->points3) + ", " +
                        std::to_string(b4->points4));
      }
    }
    return true;
  }

  std::mt19937_64 draw_;
  std::unique_ptr<LocalAdService> ads_;
  std::unique_ptr<Game> game_;
  std::vector<std::uint32_t> candidates_;
  std::string problem_;
  std::uint64_t steps_ = 0, taps_ = 0, frames_ = 0, loads_ = 0, restarts_ = 0, quits_ = 0;
  std::uint64_t scene_steps_[4] = {};
};

}  // namespace

int main(int argc, char** argv) {
  const long goal = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const long early = goal < 1000 ? goal : 1000;
  const auto start = std::chrono::steady_clock::now();
  Soak soak(seed);
  long peak_early = 0;
  std::size_t heap_early = 0;
  for (long step = 1; soak.taps() < static_cast<std::uint64_t>(goal); ++step) {
    const bool before_early = soak.taps() < static_cast<std::uint64_t>(early);
    if (!soak.step()) {
      std::printf("soak: step %ld (seed %llu): %s\n", step, static_cast<unsigned long long>(seed),
                  soak.problem().c_str());
      return 1;
    }
    if (before_early && soak.taps() >= static_cast<std::uint64_t>(early)) {
      peak_early = peak_rss_kib();
      heap_early = peak_bytes.load() / 1024;
      soak.print("early");
    }
  }
  const long peak_end = peak_rss_kib();
  const std::size_t heap_end = peak_bytes.load() / 1024;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  soak.print("end");
  const double ratio = static_cast<double>(peak_end) / static_cast<double>(peak_early);
  std::printf("%.1f s\n", seconds);
#ifdef SOAK_COUNTS_HEAP
  std::printf(
      "peak heap in use: %zu KiB after %ld taps, %zu KiB after %ld; in use at the end "
      "%zu KiB\n",
      heap_early, early, heap_end, goal, live_bytes.load() / 1024);
  std::printf(
      "peak resident memory: %ld KiB after %ld taps, %ld KiB after %ld (x%.3f, goal at "
      "most x1.10)\n",
      peak_early, early, peak_end, goal, ratio);
  if (ratio > 1.10) {
    std::printf("soak: every invariant held, but peak memory grew by more than 10 %%\n");
    return 1;
  }
#else
  (void)ratio;
  (void)heap_early;
  (void)heap_end;
  std::printf("memory not measured under a sanitizer\n");
#endif
  std::printf("soak: every invariant held\n");
  return 0;
}
