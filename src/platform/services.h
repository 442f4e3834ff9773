#pragma once
// The services a run of the game reaches through interfaces, so that tests and the automation
// driver can drive them deterministically. The real ones are the defaults.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace dicedare {

class Store;
class Audio;
class VideoService;
class AdService;

// Uniform random integers in a half-open range.
class Random {
 public:
  virtual ~Random() = default;
  virtual int range(int lo, int hi) = 0;  // lo <= result < hi
};

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
  int range(int lo, int hi) override;

 private:
  std::mt19937_64 gen_;
};

// The millisecond tick counter that seeds each card draw.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual std::uint32_t milliseconds() = 0;
};

// Takes one uniform value in [0, n) from a fresh generator seeded with `seed`.
int draw_row(std::uint32_t seed, int n);

// Everything a run gets from outside, handed to the runtime as one object.
struct Services {
  Random* random = nullptr;
  TickSource* tick = nullptr;
  Store* store = nullptr;
  Audio* audio = nullptr;
  VideoService* video = nullptr;
  AdService* ads = nullptr;
  std::string assets_dir;  // folder holding scenes/, DiceSides/, ...
  // Where a script reports data it had to replace (a damaged stored value); may be empty.
  std::function<void(const std::string&)> warn;
};

}  // namespace dicedare
