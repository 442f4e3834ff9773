// The Theora decoder and the video service on it: frames come in step with time, a late frame of
// the game skips to the last keyframe instead of decoding everything, damaged or missing files
// give a warning and a blank picture, and the texture follows the renderer. No display needed:
// textures go to a software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/theora_decoder.h"
#include "platform/sdl/theora_video.h"

namespace dicedare {
namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60.0;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
const std::string kIntro = "video/intro.ogv";

// A work folder with a clip made by ffmpeg: 70x38 (not a multiple of 16, so the picture is
// cropped), 10 frames per second, one second red then one second blue, a keyframe every fifth
// frame, with a little noise so that no frame repeats the one before.
class Clips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() /
                        ("dicedare_theora_" + std::to_string(std::random_device{}())));
    fs::create_directories(*dir_);
    const std::string out = (*dir_ / "red_blue.ogv").string();
    const std::string cmd =
        "ffmpeg -nostdin -hide_banner -loglevel error -y "
        "-f lavfi -i color=c=red:s=70x38:r=10:d=1 -f lavfi -i color=c=blue:s=70x38:r=10:d=1 "
        "-filter_complex \"[0:v][1:v]concat=n=2:v=1,noise=alls=12:allf=t[v]\" -map \"[v]\" "
        "-c:v libtheora -q:v 6 -g 5 \"" +
        out + "\" > /dev/null 2>&1";
    made_ = std::system(cmd.c_str()) == 0 && fs::exists(out);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*dir_, ec);
    delete dir_;
  }

  static std::string red_blue() { return (*dir_ / "red_blue.ogv").string(); }
  static fs::path dir() { return *dir_; }
  static bool made() { return made_; }
  // A copy of `from` under `name` in the work folder, changed by `damage`.
  static std::string damaged(const std::string& from, const std::string& name,
                             void (*damage)(std::vector<char>&)) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    damage(bytes);
    const std::string path = (*dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  static inline fs::path* dir_ = nullptr;
  static inline bool made_ = false;
};

#define NEED_CLIP() \
  if (!made()) GTEST_SKIP() << "ffmpeg with libtheora is not available"

bool is_red(const YuvFrame& f) {  // Y'CbCr of pure red: about 81, 90, 240
  return f.cr()[f.cr().size() / 2] > 200 && f.cb()[f.cb().size() / 2] < 130;
}
bool is_blue(const YuvFrame& f) {  // pure blue: about 41, 240, 110
  return f.cb()[f.cb().size() / 2] > 200 && f.cr()[f.cr().size() / 2] < 150;
}

TEST_F(Clips, DecodesFrameByFrameInStepWithTime) {
  NEED_CLIP();
  TheoraDecoder d;
  ASSERT_TRUE(d.open(red_blue())) << d.error();
  const YuvFrame& f = d.frame();
  EXPECT_EQ(f.width, 70);
  EXPECT_EQ(f.height, 38);
  EXPECT_EQ(f.cb().size(), 35u * 19u);
  EXPECT_EQ(f.planes.size(), 70u * 38u + 2 * 35u * 19u);
  EXPECT_DOUBLE_EQ(d.fps(), 10.0);
  EXPECT_EQ(d.frame_index(), 0);
  EXPECT_TRUE(is_red(f));

  // Game frames of 1/60 s: a video frame is decoded only when it is due, each exactly once.
  double t = 0;
  for (int step = 1; step <= 150 && !d.ended(); ++step) {
    t = step * kDt;
    const std::int64_t before = d.frames_decoded();
    d.advance_to(t);
    const std::int64_t due = std::min<std::int64_t>(19, static_cast<std::int64_t>(t * 10 + 1e-9));
    ASSERT_EQ(d.frame_index(), due) << "at " << t << " s";
    ASSERT_LE(d.frames_decoded() - before, 1) << "at " << t << " s";
    ASSERT_TRUE(due < 10 ? is_red(f) : is_blue(f)) << "frame " << due;
  }
  EXPECT_TRUE(d.ended());
  EXPECT_NEAR(t, 2.0, kDt / 2);  // found out when frame 20 would be due
  EXPECT_EQ(d.frames_decoded(), 20);
  EXPECT_EQ(d.frames_skipped(), 0);
  // The codec is gone once the clip is over; the last picture and the clip's timing stay.
  EXPECT_TRUE(d.is_open());
  EXPECT_EQ(d.frame_index(), 19);
  EXPECT_TRUE(is_blue(f));
  EXPECT_DOUBLE_EQ(d.frame_time(19), 1.9);
  EXPECT_FALSE(d.advance_to(5.0));
}

TEST_F(Clips, ALongGameFrameStartsFromTheLastDueKeyframe) {
  NEED_CLIP();
  TheoraDecoder d;
  ASSERT_TRUE(d.open(red_blue())) << d.error();
  d.advance_to(0.25);
  ASSERT_EQ(d.frame_index(), 2);
  // Frames 3..17 are due at once; keyframes are 0, 5, 10, 15: only 15, 16, 17 need decoding.
  const std::int64_t before = d.frames_decoded();
  EXPECT_TRUE(d.advance_to(1.75));
  EXPECT_EQ(d.frame_index(), 17);
  EXPECT_EQ(d.frames_decoded() - before, 3);
  EXPECT_EQ(d.frames_skipped(), 12);
  EXPECT_TRUE(is_blue(d.frame()));
  // Time never runs back.
  EXPECT_FALSE(d.advance_to(0.5));
  EXPECT_EQ(d.frame_index(), 17);
}

TEST(IntroClip, PlaysItsThreeSecondsAt25FramesPerSecond) {
  const fs::path intro = kAssets / kIntro;
  if (!fs::exists(intro)) GTEST_SKIP() << "no " << intro;
  TheoraDecoder d;
  ASSERT_TRUE(d.open(intro.string())) << d.error();
  EXPECT_EQ(d.frame().width, 640);
  EXPECT_EQ(d.frame().height, 360);
  EXPECT_DOUBLE_EQ(d.fps(), 25.0);
  int steps = 0;
  while (!d.ended() && steps < 1000) d.advance_to(++steps * kDt);
  EXPECT_EQ(d.frame_index(), 74);
  EXPECT_EQ(d.frames_decoded(), 75);
  EXPECT_NEAR(steps * kDt, 3.0, kDt);

  // The picture the menu keeps once the clip is over is the bright title, not a fade to black:
  // a lit backdrop with the white letters of the title on it.
  const auto luma = d.frame().y();
  ASSERT_FALSE(luma.empty());
  double sum = 0;
  std::size_t white = 0;
  for (std::uint8_t v : luma) {
    sum += v;
    white += v > 220 ? 1 : 0;
  }
  EXPECT_GT(sum / static_cast<double>(luma.size()), 60.0);
  EXPECT_GT(white, luma.size() / 100) << "no title letters in the last frame";
}

// What a damaged or missing file does: open() fails with a reason, or plays what is intact.
struct Damage {
  const char* name;
  void (*damage)(std::vector<char>&);
  bool opens;
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

const Damage kDamages[] = {
    {"empty", [](std::vector<char>& b) { b.clear(); }, false},
    {"random_bytes",
     [](std::vector<char>& b) {
       std::mt19937 gen(7);
       for (char& c : b) c = static_cast<char>(gen());
     },
     false},
    {"cut_inside_the_headers", [](std::vector<char>& b) { b.resize(300); }, false},
    // The headers take the first 60 % of the small clip; the frames follow.
    {"cut_among_the_frames", [](std::vector<char>& b) { b.resize(b.size() * 4 / 5); }, true},
    {"scrambled_frames",
     [](std::vector<char>& b) {
       std::mt19937 gen(11);
       for (std::size_t i = b.size() * 7 / 10; i < b.size() * 8 / 10; ++i)
         b[i] = static_cast<char>(gen());
     },
     true},
    {"bytes_flipped_all_over_the_frames",
     [](std::vector<char>& b) {
       for (std::size_t i = b.size() * 2 / 3; i < b.size(); i += 97)
         b[i] = static_cast<char>(~b[i]);
     },
     true},
};

class DamagedClip : public Clips, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedClip, FailsCleanlyOrPlaysWhatIsIntact) {
  NEED_CLIP();
  const Damage& c = GetParam();
  const std::string path = damaged(red_blue(), std::string(c.name) + ".ogv", c.damage);
  TheoraDecoder d;
  ASSERT_EQ(d.open(path), c.opens) << d.error();
  if (!c.opens) {
    EXPECT_FALSE(d.error().empty());
    EXPECT_EQ(d.frame().width, 0);
    EXPECT_FALSE(d.advance_to(1.0));
    return;
  }
  for (int step = 1; step <= 200 && !d.ended(); ++step) d.advance_to(step * kDt);
  EXPECT_TRUE(d.ended());
  EXPECT_LE(d.frame_index(), 19);
  EXPECT_EQ(d.frame().y().size(), 70u * 38u);
}

INSTANTIATE_TEST_SUITE_P(Theora, DamagedClip, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TheoraDecoderFiles, AMissingOrForeignFileSaysWhy) {
  TheoraDecoder d;
  EXPECT_FALSE(d.open("/nonexistent/intro.ogv"));
  EXPECT_NE(d.error().find("cannot open"), std::string::npos) << d.error();
  EXPECT_FALSE(d.open((kAssets / "DiceSides/1.png").string()));
  EXPECT_EQ(d.error(), "not an Ogg file");
  EXPECT_FALSE(d.is_open());
}

// The service without a window: decoding and timing go on, no texture.
TEST(TheoraVideo, HeadlessPlaybackKeepsTimeWithoutATexture) {
  if (!fs::exists(kAssets / kIntro)) GTEST_SKIP() << "no intro clip";
  auto video = make_theora_video(kAssets.string());
  auto p = video->open(kIntro);
  p->prepare();
  EXPECT_TRUE(p->prepared());
  EXPECT_EQ(p->texture(), 0u);
  p->advance(5.0);  // not playing yet: time stands still
  p->play();
  EXPECT_TRUE(p->playing());
  for (int i = 0; i < 174; ++i) p->advance(kDt);  // 2.9 s
  EXPECT_TRUE(p->playing());
  for (int i = 0; i < 12; ++i) p->advance(kDt);  // 3.1 s
  EXPECT_FALSE(p->playing());
}

TEST(TheoraVideo, ABrokenClipWarnsOnceAndStaysBlank) {
  auto video = make_theora_video("/nonexistent");
  auto p = video->open(kIntro);
  ::testing::internal::CaptureStderr();
  p->prepare();
  p->prepare();
  p->play();
  for (int i = 0; i < 10; ++i) p->advance(kDt);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(p->prepared());
  EXPECT_FALSE(p->playing());
  EXPECT_EQ(p->texture(), 0u);
  EXPECT_NE(err.find("warning: video \"" + kIntro + "\""), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The colour at the centre of what a texture draws, by the software renderer.
SDL_Color drawn_centre(SDL_Renderer* r, SDL_Surface* s, std::uintptr_t texture) {
  SDL_RenderClear(r);
  SDL_RenderCopy(r, reinterpret_cast<SDL_Texture*>(texture), nullptr, nullptr);
  SDL_RenderPresent(r);
  const auto* px = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
  SDL_Color c;
  SDL_GetRGB(*reinterpret_cast<const Uint32*>(px), s->format, &c.r, &c.g, &c.b);
  return c;
}

TEST_F(Clips, TheTextureComesWithTheRendererAndShowsTheCurrentFrame) {
  NEED_CLIP();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 70, 38, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();

  auto video = make_theora_video(dir().string());
  auto p = video->open("red_blue.ogv");
  p->prepare();
  p->play();
  EXPECT_EQ(p->texture(), 0u);
  // The renderer comes after the playback started, as a window opened after the scene would.
  set_video_renderer(*video, renderer);
  ASSERT_NE(p->texture(), 0u);
  SDL_Color c = drawn_centre(renderer, surface, p->texture());
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.b, 60);

  for (int i = 0; i < 63; ++i) p->advance(kDt);  // 1.05 s: frame 10, blue
  c = drawn_centre(renderer, surface, p->texture());
  EXPECT_GT(c.b, 200);
  EXPECT_LT(c.r, 60);

  // Before the renderer goes, the texture made on it is released.
  set_video_renderer(*video, nullptr);
  EXPECT_EQ(p->texture(), 0u);
  p->advance(kDt);
  EXPECT_EQ(p->texture(), 0u);

  // After the clip has ended, a new renderer still gets its last frame.
  for (int i = 0; i < 70; ++i) p->advance(kDt);  // 2.2 s
  EXPECT_FALSE(p->playing());
  set_video_renderer(*video, renderer);
  ASSERT_NE(p->texture(), 0u);
  c = drawn_centre(renderer, surface, p->texture());
  EXPECT_GT(c.b, 200);
  EXPECT_LT(c.r, 60);
  set_video_renderer(*video, nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// In a window the clip opens only after the window's first frame has been shown, and its time
// starts with its first picture; once a frame has been shown, clips open at once again.
TEST_F(Clips, InAWindowTheClipWaitsForTheFirstFrameShown) {
  NEED_CLIP();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 70, 38, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();

  auto video = make_theora_video(dir().string(), true);
  auto p = video->open("red_blue.ogv");
  p->prepare();
  EXPECT_TRUE(p->prepared());
  p->play();
  EXPECT_TRUE(p->playing());
  set_video_renderer(*video, renderer);
  for (int i = 0; i < 90; ++i) p->advance(kDt);  // 1.5 s without a frame shown
  EXPECT_EQ(p->texture(), 0u);
  EXPECT_TRUE(p->playing());

  video_frame_shown(*video);
  p->advance(kDt);  // the frame after: the first picture, red
  ASSERT_NE(p->texture(), 0u);
  EXPECT_GT(drawn_centre(renderer, surface, p->texture()).r, 200);
  for (int i = 0; i < 58; ++i) p->advance(kDt);  // 0.97 s after the first picture: still red
  EXPECT_GT(drawn_centre(renderer, surface, p->texture()).r, 200);
  for (int i = 0; i < 4; ++i) p->advance(kDt);  // 1.03 s: frame 10, blue
  EXPECT_GT(drawn_centre(renderer, surface, p->texture()).b, 200);

  auto later = video->open("red_blue.ogv");
  later->prepare();
  EXPECT_NE(later->texture(), 0u);

  // A clip that cannot be opened warns when it opens, and then stops playing.
  auto broken = make_theora_video("/nonexistent", true);
  auto q = broken->open(kIntro);
  ::testing::internal::CaptureStderr();
  q->play();
  q->advance(kDt);
  EXPECT_TRUE(q->playing());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  video_frame_shown(*broken);
  q->advance(kDt);
  EXPECT_FALSE(q->playing());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("warning: video"), std::string::npos);

  later.reset();
  p.reset();
  set_video_renderer(*video, nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The frame texture shows what SDL's own Y'CbCr texture shows for the same picture: the same
// planes, the same colour matrix, drawn at the clip's size and scaled up as the menu draws it.
TEST(TheoraVideo, FramesLookAsSdlsYuvTextureDrawsThem) {
  if (!fs::exists(kAssets / kIntro)) GTEST_SKIP() << "no intro clip";
  TheoraDecoder d;
  ASSERT_TRUE(d.open((kAssets / kIntro).string())) << d.error();
  d.advance_to(1.0);  // well into the clip, away from the fade from black
  const YuvFrame& f = d.frame();

  auto video = make_theora_video(kAssets.string());
  auto p = video->open(kIntro);
  p->play();
  p->advance(1.0);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 956, 538, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  set_video_renderer(*video, renderer);
  auto* ours = reinterpret_cast<SDL_Texture*>(p->texture());
  ASSERT_NE(ours, nullptr);
  SDL_Texture* yuv = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                       f.width, f.height);
  ASSERT_NE(yuv, nullptr) << SDL_GetError();
  ASSERT_EQ(SDL_UpdateYUVTexture(yuv, nullptr, f.y().data(), f.width, f.cb().data(),
                                 f.chroma_width(), f.cr().data(), f.chroma_width()),
            0);

  auto draw = [&](SDL_Texture* t, const SDL_Rect& to) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, t, nullptr, &to);
    SDL_RenderPresent(renderer);
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    return std::vector<Uint32>(px, px + surface->pitch / 4 * surface->h);
  };
  const SDL_Rect sizes[] = {{0, 0, f.width, f.height}, {0, 1, 956, 537}};
  for (const SDL_Rect& to : sizes) {
    const std::vector<Uint32> want = draw(yuv, to), got = draw(ours, to);
    int differ = 0, worst = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        const int a = (want[i] >> shift) & 0xff, b = (got[i] >> shift) & 0xff;
        worst = std::max(worst, std::abs(a - b));
      }
      differ += ((want[i] ^ got[i]) & 0xffffff) != 0;
    }
    const Uint32 centre = got[(to.y + to.h / 2) * (surface->pitch / 4) + to.x + to.w / 2];
    EXPECT_NE(centre & 0xffffff, 0u) << "nothing drawn at " << to.w << "x" << to.h;
    EXPECT_LE(worst, 1) << differ << " pixels differ at " << to.w << "x" << to.h;
  }
  SDL_DestroyTexture(yuv);
  set_video_renderer(*video, nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace dicedare
