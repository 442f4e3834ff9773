#pragma once
// A video service for tests: its playbacks get ready a set number of frames after prepare(), or
// never, and record what was asked of them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/video.h"

namespace dicedare::testing {

struct FakePlaybackLog {
  std::string path;
  std::uintptr_t texture = 0;  // the playback's texture: there from the start, like a target
  int prepares = 0, plays = 0;
  int frames_preparing = 0;  // frames advanced since the first prepare()
  bool ready = false;
  double played_seconds = 0;  // game time advanced while playing
  bool closed = false;        // the playback has been let go
};

class FakeVideo final : public VideoService {
 public:
  // `ready_after`: frames after prepare() until prepared (0: at once); nullopt: never.
  explicit FakeVideo(std::optional<int> ready_after) : ready_after_(ready_after) {}

  std::unique_ptr<VideoPlayback> open(const std::string& path) override {
    auto log = std::make_shared<FakePlaybackLog>();
    log->path = path;
    log->texture = 0x7e570000u + logs.size();
    logs.push_back(log);
    return std::make_unique<Playback>(log, ready_after_);
  }

  // One entry per open(), in order; entries outlive their playbacks.
  std::vector<std::shared_ptr<FakePlaybackLog>> logs;

 private:
  class Playback final : public VideoPlayback {
   public:
    Playback(std::shared_ptr<FakePlaybackLog> log, std::optional<int> ready_after)
        : log_(std::move(log)), ready_after_(ready_after) {}
    ~Playback() override { log_->closed = true; }
    void prepare() override {
      ++log_->prepares;
      check_ready();
    }
    bool prepared() const override { return log_->ready; }
    std::uintptr_t texture() const override { return log_->texture; }
    void play() override { ++log_->plays; }
    bool playing() const override { return log_->plays > 0; }
    void advance(double dt) override {
      if (log_->prepares > 0 && !log_->ready) {
        ++log_->frames_preparing;
        check_ready();
      }
      if (playing()) log_->played_seconds += dt;
    }

   private:
    void check_ready() {
      if (ready_after_ && log_->frames_preparing >= *ready_after_) log_->ready = true;
    }
    std::shared_ptr<FakePlaybackLog> log_;
    std::optional<int> ready_after_;
  };

  std::optional<int> ready_after_;
};

}  // namespace dicedare::testing
