// PNG files in and out: surfaces survive a round trip exactly, alpha included, from any of the
// formats the game hands over; missing, damaged or foreign files give an error, never a crash,
// the image cache warns once, naming the file, and the scene check names every dice face that
// is missing or cannot be read.

#include "platform/sdl/png_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_check.h"
#include "platform/sdl/images.h"

namespace dicedare {
namespace {

namespace fs = std::filesystem;

// Builds small pictures in memory, writes them with write_png to a temporary folder and reads them
// back through read_png, the image cache or the scene check. The fixture owns that folder: created
// before a test body runs and removed after it, so no test sees another's files. Two parameterised
// suites derive from it, one running over pixel formats and one over kinds of damage. The damage
// tests need a good file first: it is written, loaded with bytes(), altered in memory and stored
// under a new name with put().
class PngFiles : public ::testing::Test {
 protected:
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  PngFiles() : dir_(fs::temp_directory_path() / ("dicedare-png-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~PngFiles() override {
    // The error code overload keeps a failed removal from throwing, which inside a destructor
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir() const { return dir_.string(); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Gives an empty vector when the file cannot be opened, so callers check the size before they
  // cut into it.
  std::vector<char> bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& name, const std::vector<char>& b) const {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before anyone reads it.
    std::ofstream(path(name), std::ios::binary)
        .write(b.data(), static_cast<std::streamsize>(b.size()));
  }

 private:
  fs::path dir_;
};

// A 5 x 3 picture (an odd width, so 24-bit rows need padding) in `format`: every pixel a
// different colour, alpha running from 0 through half to full.
SurfacePtr picture(Uint32 format) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 0, format));
  if (!s) return s;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // i runs from 0 to 14. Pixel (2, 1) has i = 7: red 119, green 192, blue 47, alpha 127. The
      // factors keep each channel within a byte: red ends at 238, green at 129.
      const int i = y * s->w + x;
      const Uint32 p =
          SDL_MapRGBA(s->format, static_cast<Uint8>(17 * i), static_cast<Uint8>(255 - 9 * i),
                      static_cast<Uint8>(40 + i), static_cast<Uint8>(i * 255 / 14));
      SDL_Rect r{x, y, 1, 1};
      // A fill stores the mapped value without blending, so low alphas survive, and it handles
      // 3-byte and 4-byte pixels alike.
      SDL_FillRect(s.get(), &r, p);
    }
  return s;
}

SDL_Color colour_at(SDL_Surface* s, int x, int y) {
  const int bpp = s->format->BytesPerPixel;
  // Rows are stepped by pitch, not by width times pixel size: five 3-byte pixels take 15 bytes,
  // but the next row starts after the padding.
  const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
  Uint32 v = 0;
  // Only 4-byte pixels are read as a whole Uint32; with 3-byte ones that would take in a byte of
  // the next pixel, or run past the last one.
  if (bpp == 4)
    v = *reinterpret_cast<const Uint32*>(px);
  else
    SDL_memcpy(&v, px, static_cast<std::size_t>(bpp));  // 24-bit formats are byte-ordered
  SDL_Color c;
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

struct Format {
  const char* name;
  Uint32 format;
  // GoogleTest finds this when it prints a parameter, and shows the name instead of the struct's
  // raw bytes.
  friend void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }
};

class PngRoundTrip : public PngFiles, public ::testing::WithParamInterface<Format> {};

TEST_P(PngRoundTrip, GivesBackEveryPixelAndItsAlpha) {
  SurfacePtr original = picture(GetParam().format);
  ASSERT_NE(original, nullptr) << SDL_GetError();
  std::string error;
  ASSERT_TRUE(write_png(original.get(), path("p.png"), error)) << error;
  SurfacePtr back = read_png(path("p.png"), error);
  ASSERT_NE(back, nullptr) << error;
  // Whatever format was written, reading gives this one, so the loop below compares decoded
  // colours and not raw bytes.
  ASSERT_EQ(back->format->format, SDL_PIXELFORMAT_BGRA32);
  ASSERT_EQ(back->w, 5);
  ASSERT_EQ(back->h, 3);
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(GetParam().format);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const SDL_Color want = colour_at(original.get(), x, y), got = colour_at(back.get(), x, y);
      EXPECT_EQ(got.r, want.r) << x << "," << y;
      EXPECT_EQ(got.g, want.g) << x << "," << y;
      EXPECT_EQ(got.b, want.b) << x << "," << y;
      // A format without alpha has nothing to keep, so its pixels must come back fully opaque.
      EXPECT_EQ(got.a, alpha ? want.a : 255) << x << "," << y;
    }
}

// ARGB8888 is what screenshots come in; the others take a conversion on the way out.
const Format kFormats[] = {
    {"argb8888", SDL_PIXELFORMAT_ARGB8888},
    {"abgr8888", SDL_PIXELFORMAT_ABGR8888},
    {"rgb888_opaque", SDL_PIXELFORMAT_RGB888},
    {"rgb24_opaque", SDL_PIXELFORMAT_RGB24},
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Png, PngRoundTrip, ::testing::ValuesIn(kFormats),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A good file made from the test picture, then changed.
struct Damage {
  const char* name;
  // A plain function pointer: the lambdas in the table cannot capture anything.
  void (*damage)(std::vector<char>&);
  const char* says;  // part of the error
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

const Damage kDamages[] = {
    {"empty", [](std::vector<char>& b) { b.clear(); }, "the file is empty"},
    {"not_a_png",
     [](std::vector<char>& b) {
       // Eight bytes, as long as a PNG signature, so the content and not the length gives it away.
       b.assign({'G', 'I', 'F', '8', '9', 'a', 0, 0});
     },
     "not a PNG file"},
    {"signature_only", [](std::vector<char>& b) { b.resize(8); }, "damaged or cut short"},
    {"cut_inside_the_header", [](std::vector<char>& b) { b.resize(20); }, "damaged or cut short"},
    {"cut_inside_the_pixels", [](std::vector<char>& b) { b.resize(b.size() - 20); },
     "damaged or cut short"},
    // The pixel data's checksum no longer matches.
    {"pixels_scrambled",
     [](std::vector<char>& b) {
       // Inverts 16 bytes and keeps the length: in a 100-byte file, bytes 70 to 85. The closing
       // 12-byte end chunk stays intact, so the file still looks complete.
       for (std::size_t i = b.size() - 30; i < b.size() - 14; ++i) b[i] = static_cast<char>(~b[i]);
     },
     "damaged or cut short"},
};

class DamagedPng : public PngFiles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPng, GivesAnErrorAndNoSurface) {
  SurfacePtr good = picture(SDL_PIXELFORMAT_ARGB8888);
  std::string error;
  ASSERT_TRUE(write_png(good.get(), path("good.png"), error)) << error;
  std::vector<char> b = bytes("good.png");
  // The damages subtract up to 30 from the size and resize to as much as 20; on a shorter file the
  // subtraction could wrap round, or the cut could become padding.
  ASSERT_GT(b.size(), 60u);
  GetParam().damage(b);
  put("bad.png", b);
  EXPECT_EQ(read_png(path("bad.png"), error), nullptr);
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}
INSTANTIATE_TEST_SUITE_P(Png, DamagedPng, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PngFiles, MissingFilesAndUnwritablePlacesSayWhy) {
  std::string error;
  EXPECT_EQ(read_png(path("nothere.png"), error), nullptr);
  EXPECT_EQ(error, "cannot open the file (No such file or directory)");
  // A folder can be opened but not read, hence the different message.
  EXPECT_EQ(read_png(dir(), error), nullptr);
  EXPECT_EQ(error, "cannot read the file (Is a directory)");

  SurfacePtr s = picture(SDL_PIXELFORMAT_ARGB8888);
  // Without this, the message left by the failed read would satisfy the check that write_png gave
  // one.
  error.clear();
  EXPECT_FALSE(write_png(s.get(), path("no/such/folder/shot.png"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(path("no/such/folder/shot.png")));
}

TEST_F(PngFiles, AnImageLargerThanAnyOfTheGameIsRefusedBeforeItsPixelsAreRead) {
  // One row of 20000 pixels: the width alone must be refused, while the picture takes only 80,000
  // bytes.
  SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 20000, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(wide, nullptr) << SDL_GetError();
  std::string error;
  ASSERT_TRUE(write_png(wide.get(), path("wide.png"), error)) << error;
  EXPECT_EQ(read_png(path("wide.png"), error), nullptr);
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// The cache on top: a missing or damaged image is not drawn, with one warning naming its file.
TEST_F(PngFiles, TheImageCacheWarnsOnceNamingTheFile) {
  // The order of declaration matters: the cache goes first, then the renderer it uses, then the
  // surface the renderer draws on.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SurfacePtr good = picture(SDL_PIXELFORMAT_ARGB8888);
  std::string error;
  ASSERT_TRUE(write_png(good.get(), path("good.png"), error)) << error;
  std::vector<char> b = bytes("good.png");
  b.resize(b.size() / 2);
  put("half.png", b);

  ImageCache cache(renderer.get(), dir());
  ::testing::internal::CaptureStderr();
  // Nothing is asserted until the capture has ended, since an early return would leave stderr
  // captured.
  SDL_Texture* ok = cache.get("good.png");
  EXPECT_EQ(cache.get("half.png"), nullptr);
  EXPECT_EQ(cache.get("half.png"), nullptr);
  EXPECT_EQ(cache.get("gone.png"), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(ok, nullptr) << err;
  int w = 0, h = 0;
  SDL_QueryTexture(ok, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_NE(err.find("cannot load the image " + path("half.png") + ": "), std::string::npos) << err;
  EXPECT_NE(err.find("cannot load the image " + path("gone.png") + ": "), std::string::npos) << err;
  // Three failed requests but two lines: the second request for half.png adds none, and good.png
  // causes none.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// Runs the check twice on one assets folder, first whole and then with three faces spoilt, so the
// second result can only come from those faces.
TEST_F(PngFiles, TheSceneCheckNamesEveryDiceFaceThatIsMissingOrUnreadable) {
  // The game's assets, but a dice folder of our own.
  const fs::path assets = fs::path(dir()) / "assets";
  fs::create_directories(assets / "DiceSides");
  // Links stand in for everything else. Removing the folder later deletes the links and not what
  // they point to. The assets path must be absolute, as a relative link is resolved from the
  // link's own folder.
  for (const auto& e : fs::directory_iterator(DICEDARE_ASSETS_DIR))
    if (e.path().filename() != "DiceSides")
      fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (int face = 1; face <= 6; ++face) {
    const std::string name = std::to_string(face) + ".png";
    // Real copies, because the test deletes and overwrites some of them.
    fs::copy_file(fs::path(DICEDARE_ASSETS_DIR) / "DiceSides" / name, assets / "DiceSides" / name);
  }
  // Tells the scene check whether an image decodes; the surface is freed at once.
  const ImageCheck decodes = [](const std::string& path, std::string& error) {
    return read_png(path, error) != nullptr;
  };
  std::ostringstream out, err;
  EXPECT_EQ(check_scenes(assets.string(), out, err, decodes), 0) << err.str();

  fs::remove(assets / "DiceSides" / "4.png");
  fs::remove(assets / "DiceSides" / "5.png");
  std::ofstream(assets / "DiceSides" / "2.png", std::ios::trunc) << "not a picture";
  std::ostringstream out2, err2;
  EXPECT_EQ(check_scenes(assets.string(), out2, err2, decodes), 1);
  const std::string report = err2.str();
  // All three faults must be in the one report, so the check may not stop at the first.
  for (const char* fault :
       {"DiceSides/4.png: dice face 4 is missing", "DiceSides/5.png: dice face 5 is missing",
        "DiceSides/2.png: dice face 2 cannot be read"})
    EXPECT_NE(report.find(fault), std::string::npos) << fault << " not in:\n" << report;
  // An untouched face must not be reported.
  EXPECT_EQ(report.find("dice face 1"), std::string::npos) << report;
}

}  // namespace
}  // namespace dicedare
