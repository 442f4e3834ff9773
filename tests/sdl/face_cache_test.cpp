// The cache of the face chain's lookups: what it holds comes back whole, and a cache that no
// longer fits (another key, a watched file changed, appeared or gone) or is damaged in any
// way is never used.

#include "platform/sdl/face_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dicedare {
namespace {

namespace fs = std::filesystem;

TEST(CharRanges, HasExactlyTheCharactersOfItsRanges) {
  CharRanges r;
  r.append(0x20, 0x7e);
  r.append(0x7f, 0x7f);  // adjacent: joins the range before
  r.append(0x4e00, 0x4e00);
  r.append(0x1f600, 0x1f64f);
  EXPECT_EQ(r.ranges().size(), 3u);
  const std::pair<char32_t, bool> cases[] = {
      {0x1f, false},   {0x20, true},     {0x41, true},    {0x7f, true},      {0x80, false},
      {0x4dff, false}, {0x4e00, true},   {0x4e01, false}, {0x1f5ff, false},  {0x1f600, true},
      {0x1f64f, true}, {0x1f650, false}, {0, false},      {0x10ffff, false},
  };
  for (auto [c, has] : cases) EXPECT_EQ(r.has(c), has) << std::hex << static_cast<unsigned>(c);
  EXPECT_FALSE(CharRanges().has(0x41));
}

class FaceCacheTest : public ::testing::Test {
 public:
  FaceCacheTest() {
    dir = fs::temp_directory_path() /
          ("dicedare-face-cache-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "fonts");
    font = (dir / "fonts" / "Sans.ttf").string();
    std::ofstream(font) << "a face";
    conf = (dir / "fonts.conf").string();
    std::ofstream(conf) << "<fontconfig/>";
    missing = (dir / "user.conf").string();
    path = (dir / "cache" / "dicedare" / "faces").string();

    CachedFace sans;
    sans.found = true;
    sans.file = font;
    sans.coverage_known = true;
    sans.coverage.append(0x20, 0x24f);
    sans.coverage.append(0x370, 0x3ff);
    CachedFace bold = sans;  // the same characters: written once
    bold.index = 2;
    CachedFace none;  // not found
    CachedFace unknown;
    unknown.found = true;
    unknown.file = dir.string() + "/fonts/with space.otf";
    faces = {sans, bold, none, unknown};
  }
  ~FaceCacheTest() override { fs::remove_all(dir); }

  std::vector<std::pair<std::string, FileStamp>> watched() const {
    return {{conf, stamp_of(conf)},
            {(dir / "fonts").string(), stamp_of((dir / "fonts").string())},
            {missing, stamp_of(missing)},
            {font, stamp_of(font)}};
  }

  bool read(std::vector<CachedFace>& out, const std::string& k = "key\nlines\n") const {
    return read_face_cache(path, k, faces.size(), out);
  }

  std::string text() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void put(const std::string& t) const { std::ofstream(path, std::ios::binary) << t; }

  // Moves a file's modification time one second back, as an edit with a clock in the past would.
  static void age(const std::string& p) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  }

  fs::path dir;
  std::string font, conf, missing, path;
  std::vector<CachedFace> faces;
};

TEST_F(FaceCacheTest, WhatIsWrittenIsReadBackWhole) {
  ASSERT_TRUE(write_face_cache(path, "key\nlines\n", watched(), faces));
  std::vector<CachedFace> back;
  ASSERT_TRUE(read(back));
  EXPECT_EQ(back, faces);
  // Written under another name and renamed: nothing else is left in the folder.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()),
      1);
  // Written again over the old one.
  faces[0].coverage.append(0x400, 0x4ff);
  ASSERT_TRUE(write_face_cache(path, "key\nlines\n", watched(), faces));
  ASSERT_TRUE(read(back));
  EXPECT_EQ(back, faces);
}

TEST_F(FaceCacheTest, ACacheThatNoLongerFitsIsNotUsed) {
  struct Case {
    const char* what;
    void (*change)(FaceCacheTest&);
  };
  const Case cases[] = {
      {"nothing changed", [](FaceCacheTest&) {}},
      {"a configuration file edited", [](FaceCacheTest& t) { age(t.conf); }},
      {"a face file replaced", [](FaceCacheTest& t) { std::ofstream(t.font) << "another face"; }},
      {"a face file removed", [](FaceCacheTest& t) { fs::remove(t.font); }},
      {"a font added to a watched folder",
       [](FaceCacheTest& t) { std::ofstream(t.dir / "fonts" / "New.ttf") << "x"; }},
      {"a missing configuration file created",
       [](FaceCacheTest& t) { std::ofstream(t.missing) << "<fontconfig/>"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(write_face_cache(path, "key\nlines\n", watched(), faces));
    c.change(*this);
    std::vector<CachedFace> back;
    EXPECT_EQ(read(back), c.change == cases[0].change);
    // Another key (fontconfig's version, its variables, the chain) or number of faces.
    EXPECT_FALSE(read(back, "key\nlines!\n"));
    EXPECT_FALSE(read_face_cache(path, "key\nlines\n", faces.size() + 1, back));
    if (!fs::exists(font)) std::ofstream(font) << "a face";
    fs::remove(dir / "fonts" / "New.ttf");
    fs::remove(missing);
  }
}

TEST_F(FaceCacheTest, ADamagedCacheIsNeverUsed) {
  ASSERT_TRUE(write_face_cache(path, "key\nlines\n", watched(), faces));
  const std::string whole = text();
  std::vector<CachedFace> back;
  // Cut short anywhere.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    put(whole.substr(0, n));
    EXPECT_FALSE(read(back)) << "cut at " << n;
  }
  EXPECT_TRUE(back.empty());
  // Changed in place: each replacement turns a valid file into a broken one.
  const std::pair<std::string, std::string> edits[] = {
      {"dicedare-faces 1", "dicedare-faces 2"},
      {"key 10", "key 11"},
      {"watch 4", "watch 5"},
      {"faces 4", "faces x"},
      {"20-24f 370-3ff", "370-3ff 20-24f"},  // out of order
      {"20-24f 370-3ff", "24f-20 370-3ff"},  // backwards
      {"20-24f 370-3ff", "20-24f 250-3ff"},  // touching the range before
      {"20-24f 370-3ff", "20-24f 370-110000"},
      {"20-24f 370-3ff", "20-24f  370-3ff"},
      {"\nend\n", "\nend\nmore\n"},
  };
  for (const auto& [from, to] : edits) {
    const std::size_t at = whole.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    put(std::string(whole).replace(at, from.size(), to));
    EXPECT_FALSE(read(back)) << from << " -> " << to;
  }
  // A face naming a later one for its characters.
  const std::size_t bold = whole.find("1 2 1 1 0 ");
  ASSERT_NE(bold, std::string::npos);
  put(std::string(whole).replace(bold, 10, "1 2 1 3 0 "));
  EXPECT_FALSE(read(back));
  put(whole);
  EXPECT_TRUE(read(back));
}

TEST_F(FaceCacheTest, AFolderThatCannotBeMadeLeavesNothingBehind) {
  std::ofstream(dir / "cache") << "a file where the folder would go";
  EXPECT_FALSE(write_face_cache(path, "key\nlines\n", watched(), faces));
  EXPECT_FALSE(write_face_cache("", "key\nlines\n", watched(), faces));
  // A path that a line of the file could not hold.
  path = (dir / "other" / "faces").string();
  faces[0].file = "two\nlines";
  EXPECT_FALSE(write_face_cache(path, "key\nlines\n", watched(), faces));
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace dicedare
