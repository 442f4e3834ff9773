// Sound on SDL2_mixer's dummy driver, which mixes in real time without a device: nothing opens
// before the first update, a sound asked for while its clip decodes starts as if the clip had
// been ready at once, the pause flag covers every channel and drops one-shots (clicks) instead of
// keeping them for later, one-shots outlive the scene's sources, a missing clip or a missing device
// gives one warning and silence, and closing while the worker decodes leaves nothing behind.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace dicedare {
namespace {

constexpr int music_channel = SdlAudio::one_shot_channels;  // the first source's channel

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  SdlAudio make() {
    return SdlAudio(DICEDARE_ASSETS_DIR, [this](const std::string& m) { warnings.push_back(m); });
  }
  // The first updates after the first frame, as the window makes them, until the device is open
  // or known not to be.
  static void first_updates(SdlAudio& audio) {
    for (int frame = 0; frame < 5000 && !audio.device_settled(); ++frame) {
      audio.update();
      if (!audio.device_settled()) SDL_Delay(1);
    }
  }
  // Lets the worker finish, then the update that starts what waited.
  static void settle(SdlAudio& audio) {
    audio.wait_for_clips();
    audio.update();
  }
  static bool device_is_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

  std::vector<std::string> warnings;
  // Long enough (3 s) not to end during a test; the source loops besides.
  AudioSourceComp music{"audio/intro.ogg", 1, true};
  AudioSourceComp other_music{"audio/intro.ogg", 1, true};
};

TEST_F(SdlAudioTest, DeviceOpensAfterTheFirstUpdateAndTheWaitingClipStartsWhenDecoded) {
  SdlAudio audio = make();
  audio.play(music);
  EXPECT_FALSE(device_is_open());
  EXPECT_FALSE(audio.device_open());

  first_updates(audio);
  ASSERT_TRUE(device_is_open());
  EXPECT_EQ(Mix_Playing(-1), 0) << "started before its clip was handed over";

  // One update a frame, as the window makes them, while the worker decodes.
  for (int frame = 0; frame < 5000 && Mix_Playing(music_channel) == 0; ++frame) {
    SDL_Delay(1);
    audio.update();
  }
  EXPECT_EQ(Mix_Playing(music_channel), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(warnings.empty());
}

// What is done between asking for a sound and its clip being ready decides what plays, the same
// whether the device was still closed or the worker was decoding.
TEST_F(SdlAudioTest, WhatHappensMeanwhileDecidesWhatPlays) {
  struct Case {
    const char* meanwhile;
    std::function<void(SdlAudio&, const AudioSourceComp&)> act;
    int playing, paused;
  };
  const std::vector<Case> cases = {
      {"nothing", [](SdlAudio&, const AudioSourceComp&) {}, 1, 0},
      {"the source restarted", [](SdlAudio& a, const AudioSourceComp& s) { a.play(s); }, 1, 0},
      {"stop_all", [](SdlAudio& a, const AudioSourceComp&) { a.stop_all(); }, 0, 0},
      {"stop_all, then the source again",
       [](SdlAudio& a, const AudioSourceComp& s) {
         a.stop_all();
         a.play(s);
       },
       1, 0},
      {"paused", [](SdlAudio& a, const AudioSourceComp&) { a.set_paused(true); }, 1, 1},
      {"paused and resumed",
       [](SdlAudio& a, const AudioSourceComp&) {
         a.set_paused(true);
         a.set_paused(false);
       },
       1, 0},
      // A one-shot never waits out a pause: it is not heard when the sound comes back.
      {"a one-shot of the clip, paused",
       [](SdlAudio& a, const AudioSourceComp& s) {
         a.play_once(s, "audio/intro.ogg", 0.5f);
         a.set_paused(true);
       },
       1, 1},
      {"a one-shot asked for while paused, resumed",
       [](SdlAudio& a, const AudioSourceComp& s) {
         a.set_paused(true);
         a.play_once(s, "audio/intro.ogg", 0.5f);
         a.set_paused(false);
       },
       1, 0},
      // The click of a button that changes the scene outlives the scene's sources.
      {"a one-shot, then stop_all",
       [](SdlAudio& a, const AudioSourceComp& s) {
         a.play_once(s, "audio/intro.ogg", 0.5f);
         a.stop_all();
       },
       1, 0},
  };
  for (const bool device_first : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.meanwhile) +
                   (device_first ? ", while decoding" : ", before the device opened"));
      SdlAudio audio = make();
      if (device_first) first_updates(audio);
      audio.play(music);
      c.act(audio, music);
      if (!device_first) first_updates(audio);
      settle(audio);
      EXPECT_EQ(Mix_Playing(-1), c.playing);
      EXPECT_EQ(Mix_Paused(-1), c.paused);
    }
  }
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SdlAudioTest, SourcesRestartOnTheirChannelOneShotsLayerOnThePool) {
  SdlAudio audio = make();
  first_updates(audio);
  audio.play(music);
  audio.play(other_music);
  settle(audio);
  ASSERT_EQ(Mix_Playing(-1), 2);

  audio.play(music);  // the clip is ready now: restarts at once
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.play_once(music, "audio/intro.ogg", 1);
  audio.play_once(music, "audio/intro.ogg", 1);
  EXPECT_EQ(Mix_Playing(-1), 4);
  EXPECT_EQ(Mix_Playing(music_channel), 1);
  EXPECT_EQ(Mix_Playing(music_channel + 1), 1);

  audio.stop_all();  // the sources stop; the one-shots play out
  EXPECT_EQ(Mix_Playing(music_channel), 0);
  EXPECT_EQ(Mix_Playing(music_channel + 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlAudioTest, PauseCoversSoundsPlayingWaitingAndStartedMeanwhile) {
  SdlAudio audio = make();
  first_updates(audio);
  audio.play(music);
  settle(audio);
  ASSERT_EQ(Mix_Playing(music_channel), 1);

  audio.play_once(music, "audio/intro.ogg", 1);  // a long one-shot, sounding when muted
  audio.set_paused(true);
  EXPECT_EQ(Mix_Paused(music_channel), 1);
  // Clicks made while muted are dropped, whether their clip is decoded yet or not.
  audio.play_once(music, "audio/click.wav", 1);
  settle(audio);
  audio.play_once(music, "audio/click.wav", 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Paused(-1), 1);

  audio.set_paused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(music_channel), 1);
  EXPECT_EQ(Mix_Playing(-1), 1) << "something held back while muted came out";
}

TEST_F(SdlAudioTest, TheDeviceRestsAfterASilenceAndTheNextSoundOpensItAgain) {
  SdlAudio audio = make();
  audio.set_rest_after(100);
  first_updates(audio);
  // Updates for `ms`, as frames make them; whether the device rested meanwhile.
  auto updates_for = [&](int ms) {
    for (const Uint64 from = SDL_GetTicks64(); SDL_GetTicks64() - from < Uint64(ms);) {
      audio.update();
      if (audio.device_resting()) return true;
      SDL_Delay(5);
    }
    return false;
  };
  // A paused sound is kept, so the device with it.
  audio.play(music);
  settle(audio);
  audio.set_paused(true);
  EXPECT_FALSE(updates_for(400)) << "a paused sound was dropped";
  EXPECT_TRUE(device_is_open());
  audio.set_paused(false);
  EXPECT_FALSE(updates_for(300)) << "rested while the music played";
  audio.stop_all();
  ASSERT_TRUE(updates_for(2000));
  EXPECT_FALSE(device_is_open()) << "the device's thread still mixes silence";

  // The next sound opens it, its clip still decoded: it starts at once, on its channel, and a
  // click still takes the pool.
  audio.play(music);
  EXPECT_TRUE(audio.device_open());
  EXPECT_TRUE(device_is_open());
  EXPECT_EQ(Mix_Playing(music_channel), 1);
  audio.play_once(music, "audio/click.wav", 1);
  settle(audio);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_GroupCount(1), SdlAudio::one_shot_channels);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SdlAudioTest, APreparedClipPlaysNothingByItselfAndStartsAtOnceWhenAsked) {
  SdlAudio audio = make();
  audio.prepare("audio/step.ogg");  // before the device opens, and twice
  audio.prepare("audio/step.ogg");
  first_updates(audio);
  settle(audio);
  EXPECT_EQ(Mix_Playing(-1), 0);
  audio.play_once(AudioSourceComp{}, "audio/step.ogg", 1);
  EXPECT_EQ(Mix_Playing(-1), 1) << "it waited for its clip to be decoded";
  EXPECT_FALSE(audio.busy());
  EXPECT_FALSE(audio.work_ahead()) << "the worker has decoded it: nothing is left";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SdlAudioTest, MissingClipWarnsOnceAndPlaysNothing) {
  SdlAudio audio = make();
  const AudioSourceComp gone{"audio/not-there.ogg", 1, true};
  audio.play(gone);
  first_updates(audio);
  audio.play_once(gone, gone.clip, 1);
  settle(audio);
  audio.play(gone);
  audio.play_once(gone, gone.clip, 1);
  settle(audio);
  EXPECT_EQ(Mix_Playing(-1), 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("audio/not-there.ogg"), std::string::npos) << warnings[0];

  audio.play(music);  // the other clips still play
  settle(audio);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SdlAudioTest, NoDeviceWarnsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio = make();
  audio.play(music);
  first_updates(audio);
  EXPECT_FALSE(audio.device_open());
  EXPECT_FALSE(device_is_open());
  audio.play(music);
  audio.play_once(music, "audio/click.wav", 1);
  audio.set_paused(true);
  audio.stop_all();
  settle(audio);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];
}

// Closing must wait for the worker and free what it decoded, collected or not (the sanitizer
// build reports a chunk left behind).
TEST_F(SdlAudioTest, ClosingWhileDecodingOrBeforeCollecting) {
  for (const bool collect_first : {false, true}) {
    SCOPED_TRACE(collect_first ? "decoded, not collected" : "while decoding");
    {
      SdlAudio audio = make();
      first_updates(audio);
      audio.play(music);
      audio.play_once(music, "audio/click.wav", 1);
      if (collect_first) audio.wait_for_clips();
    }
    EXPECT_FALSE(device_is_open());
  }
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace dicedare
